#pragma once

int runLauncher(int argc, char** argv);
