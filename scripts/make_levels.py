#!/usr/bin/env python3
"""Writes the level scenes content/scenes/level_NN.json from the sign shapes below.

Each tube is authored in its finished shape as its data string: the tube object's local x and y
position and z angle, then each bone's z angle relative to the bone before it. At level start the game copies
that shape into the guide and straightens the tube, so the player bends it back.
Run it after changing a shape:  scripts/make_levels.py
"""
import json
import math
import os

SEGMENT = 0.25       # ring-to-ring distance
SEGMENTS_PER_BONE = 3
RADIUS = 0.22

# name, [(base x, base y, z angle of the tube, [bone z angles...]), ...]
LEVELS = [
    ("Hook", [(0.5, -1.3, 0, [0, 0, 0, 0, 0, 30, 30, 30, 30])]),
    ("Elbow", [(1.5, -1.3, 0, [0, 0, 0, 0, 45, 45, 0, 0, 0])]),
    ("Wave", [(0.0, -1.3, 0, [0, 30, 30, -30, -30, -30, -30, 30, 30])]),
    ("Zigzag", [(-0.6, -1.3, 0, [0, 60, 0, -120, 0, 120, 0, -120, 0])]),
    ("Letter C", [(2.4, 5.0, 90, [0, 30, 30, 30, 30, 30, 0])]),
    ("Heart", [(0.0, -1.2, 25, [0, 0, 0, 0, -30, -55, -60, -35]),
               (0.0, -1.2, -25, [0, 0, 0, 0, 30, 55, 60, 35])]),
    ("Star", [(-1.6, -1.2, -15, [0, 0, 0, 0, 0, 150, 0, 0]),
              (1.6, -1.2, 15, [0, 0, 0, 0, 0, -150, 0, 0]),
              (-2.6, 3.6, -80, [0, 0, 0, 0, 0, 0, 0])]),
    ("Arrow", [(0.0, -1.3, 0, [0, 20, 20, 0, -20, -20, -20, 0, 20]),
               (0.0, 5.4, 150, [0, 0, 20, 20]),
               (0.0, 5.4, -150, [0, 0, -20, -20])]),
]


def tube(index, x, y, z_angle, bones):
    data = "|".join(str(v) for v in [x, y, z_angle] + bones)
    return {
        "name": f"Pipe_{index + 1}",
        "position": [x, y, 0],
        "rotation": [0, 0, z_angle],  # the data string records it but never turns the object
        "components": [
            {"type": "Skinned_Mesh_Renderer"},
            {"type": "ProceduralCylinder", "Bone_Count": len(bones), "Segment_Size": SEGMENT,
             "Bone_Segment_Count": SEGMENTS_PER_BONE, "radius": RADIUS, "Data_String": data},
            {"type": "Pipe_Control"},
        ],
    }


def level(number, name, tubes):
    return {
        "description": f"Level {number}: {name}.",
        "objects": [{
            "name": "Level_Control",
            "components": [
                {"type": "Level_Control", "Player_Control": "Level_Control:Player_Control"},
                {"type": "Player_Control", "Pipes_Root": "Level_Control/Pipes_Root",
                 "Guides_Root": "Level_Control/Guides_Root"},
            ],
            "children": [
                {"name": "Pipes_Root", "children": [tube(i, *t) for i, t in enumerate(tubes)]},
                {"name": "Guides_Root"},
            ],
        }],
    }


# The part of the work plane (z = 0) the main camera shows above the tools' rest places.
PLAY_AREA = (-2.9, 2.9, -1.6, 5.5)  # up to just below the progress bar


def joints(x, y, z_angle, bones, straight=False):
    """World joints of a tube lying on its local +y axis, each bone turned about z."""
    length = SEGMENT * SEGMENTS_PER_BONE
    points = [(x, y)]
    angle = z_angle
    for bone in bones:
        if not straight:
            angle += bone
        r = math.radians(angle)
        x, y = x - math.sin(r) * length, y + math.cos(r) * length
        points.append((x, y))
    return points


def check(name, tubes):
    x0, x1, y0, y1 = PLAY_AREA
    ok = True
    for t in tubes:
        for straight in (False, True):
            for px, py in joints(*t, straight=straight):
                if not (x0 <= px <= x1 and y0 <= py <= y1):
                    print(f"{name}: a {'straight' if straight else 'finished'} tube leaves the play area at "
                          f"({px:.2f}, {py:.2f})")
                    ok = False
                    break
    return ok


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    scenes = os.path.join(here, "..", "content", "scenes")
    if not all([check(name, tubes) for name, tubes in LEVELS]):
        raise SystemExit("fix the shapes above")
    for i, (name, tubes) in enumerate(LEVELS):
        path = os.path.join(scenes, f"level_{i + 1:02d}.json")
        with open(path, "w") as f:
            json.dump(level(i + 1, name, tubes), f, indent=1)
            f.write("\n")
    print(f"wrote {len(LEVELS)} levels")


if __name__ == "__main__":
    main()
