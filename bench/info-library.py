#!/usr/bin/env python3
"""Writes a library of small made-up photometric files (LM-63-2002 and
EULUMDAT) into the folder given, for timing `Project1 --info` over many
files: rotational, quadrant, half and full-circle sets, 0..90 and 0..180."""
import math
import os
import sys

def lm63(path, horizontal, vertical, value):
    lines = ["IESNA:LM-63-2002", "[TEST] library", "[TESTLAB] none", "[ISSUEDATE] 2026-12-17",
             "[MANUFAC] library", "TILT=NONE",
             f"1 1000 1 {len(vertical)} {len(horizontal)} 1 2 0.1 0.1 0", "1 1 20",
             " ".join(f"{v:g}" for v in vertical), " ".join(f"{h:g}" for h in horizontal)]
    for h in horizontal:
        lines.append(" ".join(f"{value(h, v):.6g}" for v in vertical))
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")

def ldt(path, planes, gammas, value):
    step = 360 / planes
    lines = ["library", "1", "0", str(planes), f"{step:g}", str(len(gammas)), f"{gammas[1] - gammas[0]:g}",
             "report", "luminaire", "number", os.path.basename(path), "2026-12-17",
             "100", "100", "20", "80", "80", "0", "0", "0", "0", "100", "80", "1", "0", "1",
             "1", "LED", "1000", "3000K", "1B", "20"] + ["0"] * 10
    lines += [f"{c * step:g}" for c in range(planes)] + [f"{g:g}" for g in gammas]
    for c in range(planes):
        lines += [f"{value(c * step, g):.6g}" for g in gammas]
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")

def shape(h, v):
    return 800 * math.exp(-v / 35) * (1.2 + 0.3 * math.cos(math.radians(h))) + (5 if v > 90 else 0)

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
for n in range(10):
    step = [1, 2.5, 5, 10, 0.5][n % 5]
    lm63(f"{folder}/rotational-{n}.ies", [0], [k * step for k in range(int(90 / step) + 1)], shape)
    lm63(f"{folder}/quadrant-{n}.ies", [0, 22.5, 45, 67.5, 90], [k * step for k in range(int(90 / step) + 1)], shape)
    lm63(f"{folder}/half-{n}.ies", [k * 15 for k in range(13)], [k * step for k in range(int(180 / step) + 1)], shape)
    lm63(f"{folder}/full-{n}.ies", [k * 10 for k in range(37)], [k * 5 for k in range(37)], shape)
    ldt(f"{folder}/circle-{n}.ldt", 24, [k * 5 for k in range(37)], shape)
