#!/usr/bin/env python3
"""Writes the level scenes content/scenes/level_NN.json from the sign shapes below.

Each tube is authored in its finished shape: the tube object's x, y, z angle, then each bone's
z angle relative to the bone before it (the tube's data string). At level start the game copies
that shape into the guide and straightens the tube, so the player bends it back.
Run it after changing a shape:  scripts/make_levels.py
"""
import json
import os

SEGMENT = 0.25       # ring-to-ring distance
SEGMENTS_PER_BONE = 3
RADIUS = 0.22

# name, [(base x, base y, z angle of the tube, [bone z angles...]), ...]
LEVELS = [
    ("Hook", [(0.0, -3.5, 0, [0, 0, 0, 0, 0, 0, 30, 30, 30, 30])]),
    ("Elbow", [(0.0, -3.5, 0, [0, 0, 0, 0, 45, 45, 0, 0, 0, 0])]),
    ("Wave", [(-1.0, -4.0, -20, [0, 30, 30, -30, -30, -30, -30, 30, 30, 30, 30, -30])]),
    ("Zigzag", [(-1.5, -4.0, 0, [0, 0, 55, 0, 0, -110, 0, 0, 110, 0, 0, -55])]),
    ("Letter C", [(2.0, 3.0, 90, [0, 0, 25, 25, 25, 25, 25, 25, 25, 25, 0, 0])]),
    ("Heart", [(0.0, -4.0, 40, [0, 0, 0, 0, -15, -30, -40, -45, -45, -45]),
               (0.0, -4.0, -40, [0, 0, 0, 0, 15, 30, 40, 45, 45, 45])]),
    ("Star", [(-3.0, -3.5, -20, [0, 0, 0, 0, 0, 144, 0, 0, 0, 0]),
              (3.0, -3.5, 20, [0, 0, 0, 0, 0, -144, 0, 0, 0, 0]),
              (-4.0, 1.5, -72, [0, 0, 0, 0, 0, 0, 0, -144, 0, 0])]),
    ("Arrow", [(0.0, -4.5, 0, [0, 0, 10, 10, 0, -10, -10, -10, -10, 0, 10, 10]),
               (0.0, 4.0, 150, [0, 0, 0, 20, 20, 0]),
               (0.0, 4.0, -150, [0, 0, 0, -20, -20, 0])]),
]


def tube(index, x, y, z_angle, bones):
    data = "|".join(str(v) for v in [0, 0, z_angle] + bones)
    return {
        "name": f"Pipe_{index + 1}",
        "position": [x, y, 0],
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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    scenes = os.path.join(here, "..", "content", "scenes")
    for i, (name, tubes) in enumerate(LEVELS):
        path = os.path.join(scenes, f"level_{i + 1:02d}.json")
        with open(path, "w") as f:
            json.dump(level(i + 1, name, tubes), f, indent=1)
            f.write("\n")
    print(f"wrote {len(LEVELS)} levels")


if __name__ == "__main__":
    main()
