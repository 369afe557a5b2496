# The configuration's GPIO mode, an integer the panel needs, left empty.
own AudioConfig.cfg
sed -i 's/^MODE=.*/MODE=/' AudioConfig.cfg
