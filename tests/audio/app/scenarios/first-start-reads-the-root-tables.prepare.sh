# The root language table and root skin description told apart from the
# language and skin folders beside them.
for table in Language/*/Language.ini Language/Language.ini; do
    own "$table"
    sed -i 's/^LabelActive=[^,]*/LabelActive=Ready/' "$table"
done
for setting in Skin/*/SkinSetting.ini Skin/SkinSetting.ini; do
    own "$setting"
    sed -i 's/^EQResetImageUp=\([^,]*\),[0-9]*,/EQResetImageUp=\1,700,/' "$setting"
done
