# CMake generated Testfile for 
# Source directory: /work/main/tests/export/colour
# Build directory: /work/main/build/tests/export/colour
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
