# CMake generated Testfile for 
# Source directory: /work/main/export/gif
# Build directory: /work/main/build/export/gif
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
