# A last profile that takes the lighting page out of use, with rainbow chosen.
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
LEDPageMode=0
LEDEffectMode=2
INI
