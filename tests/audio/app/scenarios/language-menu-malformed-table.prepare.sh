# The Chinese table with a malformed position in its EQ section, at every screen size.
for table in Language/*/Chinese/Language.ini Language/Chinese/Language.ini; do
    own "$table"
    sed -i 's/^LabelEQReset=\([^,]*\),.*/LabelEQReset=\1,,,,11,9x5,198/' "$table"
done
