#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The Pillow peer of `tarpen-cli gif IN OUT` for bench/cli_speed: reads a
# picture and writes it as a GIF of at most 256 colours, with Pillow's own
# adaptive palette.
import sys

from PIL import Image

Image.open(sys.argv[1]).convert("RGB").save(sys.argv[2], "GIF")
