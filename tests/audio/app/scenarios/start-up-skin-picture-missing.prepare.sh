# The skin's background picture gone, at every screen size.
rm Skin/*/Default/MainFormImage.bmp Skin/Default/MainFormImage.bmp
