// exporters/store_window/main.cpp
#include "exporters/store_window/entry_point.h"

int main(int argc, char** argv) { return KolvanMain(argc, argv); }
