# A hand-edited last profile whose first preset holds gains no slider shows.
mkdir -p "$config/SonvairApp"
cat > "$config/SonvairApp/LastProfile.ini" <<'INI'
[EQ]
S1=-1,0x1400,0x400,0x400,0x400,1
S2=0x400,0x400,0x400,0x400,0x400,1
S3=0x400,0x400,0x400,0x400,0x400,1
S4=0x400,0x400,0x400,0x400,0x400,1
EQEN=1
[Effect]
CurrentEffect=1
[Virtual7ch1]
7ch1EN=0
L=100,100
R=200,100
C=150,80
SUB=150,200
LS=80,150
RS=220,150
LB=100,200
RB=200,200
INI
