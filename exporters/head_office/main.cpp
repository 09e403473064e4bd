#include "exporters/head_office/main_window.h"

int main(int argc, char** argv) { return morvan::MorvanMain(argc, argv); }
