# A last profile with multi-breathe running, its knob half-way and a blue fourth colour.
mkdir -p "$config/SonvairApp"
cat > "$config/SonvairApp/LastProfile.ini" <<'INI'
[EQ]
S1=0x400,0x400,0x400,0x400,0x400,0
S2=0x400,0x400,0x400,0x400,0x400,0
S3=0x400,0x400,0x400,0x400,0x400,0
S4=0x400,0x400,0x400,0x400,0x400,0
EQEN=0
[Effect]
CurrentEffect=1
[Virtual7ch1]
C=0,0
L=0,0
LS=0,0
LB=0,0
RB=0,0
RS=0,0
SUB=0,0
R=0,0
7ch1EN=0
[LED]
LEDOff=0
LEDSingleColor=0
LEDEffectMode=3
LEDMultiBreatheSpeed=127
LEDMultiBreatheSliderPos=756
LEDColor4RGB=16711680
INI
