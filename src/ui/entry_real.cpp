#include "ui/program.h"

int main(int argc, char** argv) { return programMain(argc, argv, "vex8cfg", makeRealController); }
