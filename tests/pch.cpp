// Gives this otherwise empty source one global symbol to compile.
int lvPchAnchor = 0;
