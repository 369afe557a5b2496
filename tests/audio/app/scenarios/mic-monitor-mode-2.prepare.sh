# Microphone monitoring in mode 2.
own AudioConfig.cfg
sed -i 's/^Monitor=.*/Monitor=2/' AudioConfig.cfg
