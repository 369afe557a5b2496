# Three skins beside the default one, each broken in its own way: a malformed
# slider travel, a picture gone, the window outline gone.
for sizes in Skin/*/ Skin/; do
    [ -d "$sizes/Default" ] || continue
    for broken in Malformed NoPicture NoOutline; do
        cp -rs "$(readlink -f "$sizes/Default")" "$sizes/$broken"
    done
    own "$sizes/Malformed/SkinSetting.ini"
    sed -i 's/^EQSlider=.*/EQSlider=top,226/' "$sizes/Malformed/SkinSetting.ini"
    rm "$sizes/NoPicture/EQResetImageUp.bmp" "$sizes/NoOutline/MainForm_Frame.rgn"
done
