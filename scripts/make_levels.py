#!/usr/bin/env python3
"""Writes the level scenes content/scenes/level_NN.json from the sign shapes below, the three level
lists of the main scene, and each level's icon (content/sprites/icon_level_NN.json, drawn from its
finished shape unless a hand-drawn one is there) with its entry in the home screen's level info.

Each tube is authored in its finished shape as its data string: the tube object's local x and y
position and z angle, then each bone's z angle relative to the bone before it. At level start the game copies
that shape into the guide and straightens the tube, so the player bends it back.

The level checks and the level files' own form belong to the game's level editor: each level is
handed to `neon-sim --edit NAME` (built into build/bin, or the program named by $NEON_SIM), which
checks it (every tube, bent and straight, inside the play area the game camera shows between the
tools and the progress bar; a first tube that needs bending) and saves it through the engine's
scene writer. The script stops at the first level the editor refuses.
Run it after changing a shape or a camera:  scripts/make_levels.py
"""
import json
import math
import os
import subprocess
import tempfile

SEGMENT = 0.25       # ring-to-ring distance
SEGMENTS_PER_BONE = 3
RADIUS = 0.22

# Directions of a tube: 0 points up (+y), 90 left, 180 down, 270 right; a positive bone angle turns
# the rest of the tube counter-clockwise.
# name, difficulty tier (1 easiest), [(base x, base y, z angle of the tube, [bone z angles...]), ...]
# Scene k (from 1) is level_kk; saved games keep their level index, so append, never reorder.
LEVELS = [
    ("Hook", 1, [(0.5, -1.3, 0, [0, 0, 0, 0, 0, 30, 30, 30, 30])]),
    ("Elbow", 1, [(1.5, -1.3, 0, [0, 0, 0, 0, 45, 45, 0, 0, 0])]),
    ("Wave", 2, [(0.0, -1.3, 0, [0, 30, 30, -30, -30, -30, -30, 30, 30])]),
    ("Zigzag", 2, [(-0.6, -1.3, 0, [0, 60, 0, -120, 0, 120, 0, -120, 0])]),
    ("Letter C", 2, [(2.4, 5.0, 90, [0, 30, 30, 30, 30, 30, 0])]),
    ("Heart", 3, [(0.0, -1.2, 25, [0, 0, 0, 0, -30, -55, -60, -35]),
                  (0.0, -1.2, -25, [0, 0, 0, 0, 30, 55, 60, 35])]),
    ("Star", 4, [(-1.6, -1.2, -15, [0, 0, 0, 0, 0, 150, 0, 0]),
                 (1.6, -1.2, 15, [0, 0, 0, 0, 0, -150, 0, 0]),
                 (-2.6, 3.6, -80, [0, 0, 0, 0, 0, 0, 0])]),
    ("Arrow", 4, [(0.0, -1.3, 0, [0, 20, 20, 0, -20, -20, -20, 0, 20]),
                  (0.0, 5.4, 150, [0, 0, 20, 20]),
                  (0.0, 5.4, -150, [0, 0, -20, -20])]),
    ("Check Mark", 1, [(-1.8, 2.6, 225, [0, 0, 45, 45, 0, 0, 0])]),
    ("Smile", 1, [(-2.2, 3.0, 210, [0, 20, 25, 25, 25, 25, 20])]),
    ("Letter L", 1, [(-1.2, 4.6, 180, [0, 0, 0, 0, 0, 90, 0, 0])]),
    ("Letter V", 2, [(-1.5, 4.4, 200, [0, 0, 0, 70, 70, 0, 0, 0])]),
    ("Bolt", 2, [(1.0, 5.2, 160, [0, 0, 0, 90, 0, -90, 0, 0, 0])]),
    ("Letter S", 2, [(2.3, 4.6, 110, [0, 50, 50, 50, -50, -50, -50])]),
    ("Ring", 2, [(-0.9, -0.7, 0, [0, -45, -45, -45, -45, -45, -45, -45])]),
    ("Letter M", 3, [(-1.6, -1.4, 0, [0, 0, 0, -150, 0, 120, 0, -150, 0])]),
    ("Moon", 3, [(-0.8, 4.6, 161, [0, 24, 24, 24, 24, 24, 24, 24]),
                 (-0.8, 4.6, 221, [0, 12, 12, 12, 12])]),
    ("Diamond", 3, [(0.0, 5.0, 145, [0, 0, 0, 70, 0, 0]),
                    (0.0, 5.0, 215, [0, 0, 0, -70, 0, 0])]),
    ("Note", 3, [(0.9, 1.0, 0, [0, 0, 0, 0, -120, -20]),
                 (0.9, 1.0, 120, [0, -72, -72, -72, -72])]),
    ("Cup", 4, [(-1.3, 3.3, 195, [0, 0, 50, 50, 50, 0]),
                (0.7, 2.2, 300, [0, 60, 60]),
                (-0.2, 3.2, 0, [0, 35, -35])]),
    ("Umbrella", 4, [(-1.9, 1.8, 320, [0, -20, -20, -20, -20, -20]),
                     (0.0, 2.9, 180, [0, 0, 0, 60, 60])]),
    ("Eye", 4, [(-2.5, 1.9, 300, [0, -12, -12, -12, -12, -12, -12, -12]),
                (-2.5, 1.9, 240, [0, 12, 12, 12, 12, 12, 12, 12]),
                (-0.7, 1.6, 0, [0, -72, -72, -72, -72])]),
    ("Fish", 4, [(-2.4, 2.2, 300, [0, -15, -15, -15, -15, 0, 0]),
                 (-2.4, 2.2, 240, [0, 15, 15, 15, 15, 0, 0])]),
    ("Cat", 4, [(-1.8, 0.1, 0, [0, 0, 0, -30, -120, 80, -40]),
                (1.8, 0.1, 0, [0, 0, 0, 30, 120, -80, 40]),
                (-1.8, 0.1, 270, [0, -30, 30, 30, -30])]),
]

# Three orders of every level, easiest tier first; the remote "progression" setting picks one.
# Within a tier each list takes the levels in its own order (the sign names above).
LEVEL_LISTS = [
    ["Hook", "Elbow", "Check Mark", "Smile", "Letter L",
     "Wave", "Zigzag", "Letter C", "Letter V", "Bolt", "Letter S", "Ring",
     "Heart", "Letter M", "Moon", "Diamond", "Note",
     "Star", "Arrow", "Cup", "Umbrella", "Eye", "Fish", "Cat"],
    ["Hook", "Check Mark", "Elbow", "Letter L", "Smile",
     "Letter V", "Wave", "Bolt", "Ring", "Zigzag", "Letter S", "Letter C",
     "Diamond", "Heart", "Note", "Moon", "Letter M",
     "Cup", "Star", "Umbrella", "Fish", "Arrow", "Eye", "Cat"],
    ["Hook", "Elbow", "Smile", "Letter L", "Check Mark",
     "Wave", "Letter C", "Ring", "Zigzag", "Letter V", "Letter S", "Bolt",
     "Heart", "Diamond", "Moon", "Letter M", "Note",
     "Arrow", "Star", "Fish", "Cup", "Eye", "Umbrella", "Cat"],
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


HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
MAIN_SCENE = os.path.join(CONTENT, "scenes", "main.json")
LEVEL_INFO = os.path.join(CONTENT, "prefabs", "Level_Info.json")
ICON_MARK = "drawn by scripts/make_levels.py"  # icons without it are hand-drawn and kept
TUBE_COLORS = [[1, 0.3, 0.75, 1], [0.3, 0.9, 1, 1], [1, 0.85, 0.3, 1]]


def find_object(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == name:
            return find_object(o.get("children", []), rest) if rest else o
    raise SystemExit(f"{MAIN_SCENE}: no object {path}")


def joints(x, y, z_angle, bones):
    """World joints of a tube lying on its local +y axis, each bone turned about z (for the icons)."""
    length = SEGMENT * SEGMENTS_PER_BONE
    points = [(x, y)]
    angle = z_angle
    for bone in bones:
        angle += bone
        r = math.radians(angle)
        x, y = x - math.sin(r) * length, y + math.cos(r) * length
        points.append((x, y))
    return points


def editor_save(names):
    """Checks and saves each level through the game's level editor; stops at the first it refuses."""
    sim = os.environ.get("NEON_SIM", os.path.join(HERE, "..", "build", "bin", "neon-sim"))
    if not os.path.exists(sim):
        raise SystemExit(f"{sim} is missing: build the game first (cmake --build build) or set NEON_SIM")
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write("save\n")
    try:
        for name in names:
            run = subprocess.run([sim, "--content", CONTENT, "--edit", name, "--script", script.name],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                raise SystemExit(f"{name}: refused by the level editor:\n{run.stdout}{run.stderr}")
    finally:
        os.unlink(script.name)


def scene_name(number):
    return f"level_{number:02d}"


def level_lists():
    """The three lists as scene names; each holds every level once, tier by tier."""
    number = {name: i + 1 for i, (name, _, _) in enumerate(LEVELS)}
    tier = {name: t for name, t, _ in LEVELS}
    lists = []
    for k, names in enumerate(LEVEL_LISTS):
        if sorted(names) != sorted(number):
            raise SystemExit(f"level list {k + 1} must hold every level exactly once")
        if [tier[n] for n in names] != sorted(tier[n] for n in names):
            raise SystemExit(f"level list {k + 1} must go tier by tier, easiest first")
        lists.append([scene_name(number[n]) for n in names])
    if len({tuple(l) for l in lists}) != len(lists):
        raise SystemExit("the level lists must differ")
    return lists


def icon(number, name, tubes):
    """The level's finished sign as a sprite: each tube a polyline on the icons' dark tile."""
    lines = [joints(*t) for t in tubes]
    xs = [x for line in lines for x, _ in line]
    ys = [y for line in lines for _, y in line]
    scale = 1.3 / max(max(xs) - min(xs), max(ys) - min(ys))
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    shapes = [{"type": "box", "center": [0, 0], "size": [1.9, 1.9], "corner": 0.35, "color": [0.12, 0.1, 0.2, 1]}]
    for k, line in enumerate(lines):
        points = [[round((x - cx) * scale, 3), round((y - cy) * scale, 3)] for x, y in line]
        for a, b in zip(points, points[1:]):
            shapes.append({"type": "segment", "from": a, "to": b, "width": 0.16,
                           "color": TUBE_COLORS[k % len(TUBE_COLORS)]})
    return {"description": f"Level {number}, {name.lower()}: {ICON_MARK} from its shape.", "shapes": shapes}


def write_json(path, doc):
    """Writes `doc` as the content files are written (one-space indent), only if it changed."""
    old = open(path).read() if os.path.exists(path) else None
    new = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    if new != old:
        with open(path, "w") as f:
            f.write(new)


def write_icons():
    """An icon for every level that has none drawn by hand, and a picture of each in the level info."""
    names = []
    for i, (name, _, tubes) in enumerate(LEVELS):
        path = os.path.join(CONTENT, "sprites", f"icon_{scene_name(i + 1)}.json")
        hand_drawn = os.path.exists(path) and ICON_MARK not in json.load(open(path)).get("description", "")
        if not hand_drawn:
            write_json(path, icon(i + 1, name, tubes))
        names.append(scene_name(i + 1))
    with open(LEVEL_INFO) as f:
        info = json.load(f)
    holder = find_object([info], "Level_Info/Icons")
    known = {c["name"]: c for c in holder.get("children", [])}
    model = next(iter(known.values()))
    for n in names:
        if n not in known:
            entry = json.loads(json.dumps(model))
            entry["name"] = n
            next(c for c in entry["components"] if c["type"] == "Picture")["Sprite"] = "icon_" + n
            known[n] = entry
    holder["children"] = [known[n] for n in names] + [c for k, c in known.items() if k not in names]
    write_json(LEVEL_INFO, info)
    return ["UI/Level_Info/Icons/" + n + ":Picture" for n in names]


def write_lists(lists, icons):
    """Sets the three Level_List components and the editor's Levels (the first list) of the main scene."""
    with open(MAIN_SCENE) as f:
        text = f.read()
    scene = json.loads(text)
    game = find_object(scene["objects"], "Game_Control")
    control = next(c for c in game["components"] if c["type"] == "Game_Control")
    control["Levels"] = lists[0]
    control["Level_Icons"] = icons
    for k, names in enumerate(lists):
        holder = find_object(scene["objects"], f"Game_Control/Level_List_{k + 1}")
        next(c for c in holder["components"] if c["type"] == "Level_List")["List"] = names
    out = json.dumps(scene, indent=1, ensure_ascii=False) + ("\n" if text.endswith("\n") else "")
    if out != text:
        with open(MAIN_SCENE, "w") as f:
            f.write(out)


def main():
    lists = level_lists()
    names = [scene_name(i + 1) for i in range(len(LEVELS))]
    paths = [os.path.join(CONTENT, "scenes", n + ".json") for n in names]
    before = {p: open(p).read() for p in paths if os.path.exists(p)}
    for path, (i, (name, _, tubes)) in zip(paths, enumerate(LEVELS)):
        with open(path, "w") as f:
            json.dump(level(i + 1, name, tubes), f, indent=1)
            f.write("\n")
    try:
        editor_save(names)
    except SystemExit:
        for path in paths:  # a refused shape leaves the levels as they were
            if path in before:
                with open(path, "w") as f:
                    f.write(before[path])
            else:
                os.unlink(path)
        raise
    write_lists(lists, write_icons())
    print(f"wrote {len(LEVELS)} levels, their icons and {len(lists)} level lists")


if __name__ == "__main__":
    main()
