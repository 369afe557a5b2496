# 3D and the surround exclude each other.
own AudioConfig.cfg
sed -i 's/^3DV7ch1MutuallyExclusive=.*/3DV7ch1MutuallyExclusive=1/' AudioConfig.cfg
