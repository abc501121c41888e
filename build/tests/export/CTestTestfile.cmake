# CMake generated Testfile for 
# Source directory: /work/main/tests/export
# Build directory: /work/main/build/tests/export
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("colour")
subdirs("gif")
