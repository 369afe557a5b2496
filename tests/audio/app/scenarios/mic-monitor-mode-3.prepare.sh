# Microphone monitoring in mode 3.
own AudioConfig.cfg
sed -i 's/^Monitor=.*/Monitor=3/' AudioConfig.cfg
