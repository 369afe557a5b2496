# One plug-in, listed in the configuration.
mkdir -p Plugin/Tuner
touch Plugin/Tuner/Tuner.exe
chmod +x Plugin/Tuner/Tuner.exe
own AudioConfig.cfg
printf '[Application]\r\nTuner=1\r\n' >> AudioConfig.cfg
