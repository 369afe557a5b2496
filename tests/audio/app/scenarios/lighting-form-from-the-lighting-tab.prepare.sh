# A skin that does not use the lighting page: its lighting tab opens the lighting form.
own Skin/Default/SkinSetting.ini
sed -i 's/^LEDPageMode=.*/LEDPageMode=2/' Skin/Default/SkinSetting.ini
