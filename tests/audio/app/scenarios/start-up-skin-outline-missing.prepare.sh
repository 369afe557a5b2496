# The skins' window outline gone, at every screen size.
find Skin -name MainForm_Frame.rgn -exec rm {} +
