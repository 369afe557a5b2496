# A skin that does not use the lighting page: its lighting tab opens the lighting form.
# The lighting keys come from the skin folder without a screen size: the root
# one while no skin was chosen, Default's once it is.
for setting in Skin/SkinSetting.ini Skin/Default/SkinSetting.ini; do
    own "$setting"
    sed -i 's/^LEDPageMode=.*/LEDPageMode=2/' "$setting"
done
