#!/usr/bin/env python3
# Generates the course prefabs of the six levels of both level scenes.
# Usage: python3 tools/generate_courses.py [ASSETS_DIR]  (default: assets). Run
# tools/check_scenes afterwards (the tests run it too).
import json, math, os, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "assets"

# (turn at the start of the segment in degrees, length m, altitude of the checkpoint m, flag)
# flag 'P': the checkpoint is a pass between buildings (scene 1) or rock spires (scene 2).
# An entry ('at', x, y, z) places a checkpoint at an absolute position.
COURSES = [
    # level 0: a straight climb over the water, then a right-hand bend to a pass
    # (the rings stay 25 m or more above the water, so a newcomer's sink leaves room to recover)
    [('at', 0, 25, 380), ('at', 0, 28, 530), ('at', 0, 30, 680), ('at', 0, 30, 830), ('at', 0, 30, 980),
     ('at', 115, 36, 1225), ('at', 335, 42, 1380), ('at', 555, 42, 1535, 'P')],
    # level 1: a climbing right-hand sweep, then back down to the left
    # (a long leg out of the pass: a gentle bank makes the turn after it)
    [(0, 260, 28), (15, 300, 40), (30, 300, 60), (30, 300, 75), (0, 300, 75, 'P'), (-40, 420, 60), (-40, 300, 45), (-20, 300, 40), (0, 320, 40)],
    # level 2: left, a high pass, a long right-hand turn, a low pass, left again
    [(0, 260, 28), (-20, 320, 35), (-35, 320, 55), (0, 330, 70, 'P'), (45, 420, 80), (45, 400, 65), (30, 320, 50), (0, 330, 40, 'P'),
     (-40, 420, 45), (-30, 320, 55)],
    # level 3: long, and the fuel runs out without pickups
    [(0, 250, 25), (20, 380, 45), (40, 380, 70), (0, 400, 90, 'P'), (-20, 380, 80), (-60, 380, 60), (-40, 380, 45), (0, 400, 40, 'P'),
     (20, 380, 55), (60, 380, 75), (30, 380, 70)],
    # level 4: longer, steeper climbs
    [(0, 250, 25), (-30, 380, 40), (-45, 380, 60), (0, 400, 85, 'P'), (20, 380, 100), (60, 370, 85), (50, 370, 60), (0, 400, 45, 'P'),
     (-20, 380, 55), (-60, 370, 75), (-50, 370, 95), (0, 400, 90)],
    # level 5: the longest and tightest
    [(0, 250, 25), (25, 390, 45), (50, 380, 70), (0, 410, 95, 'P'), (-20, 380, 85), (-70, 370, 65), (-60, 370, 50), (0, 410, 40, 'P'),
     (20, 380, 55), (70, 370, 75), (55, 370, 95), (0, 410, 90, 'P'), (-20, 400, 70)],
]
GATE_SIZE = [16, 15, 14, 13, 12, 11]
# Level 0 keeps the pickups and the runway-end buildings it was first built with.
LEVEL0_PICKUPS = [(14, 27, 455), (-14, 29, 605), (14, 30, 755), (-14, 30, 905)]
LEVEL0_BUILDINGS = [(-45.64, 395, 12.82), (59.64, 545, 13.93), (-62, 695, 13.13), (53.4, 845, 11.19), (-90, 280, 12), (-130, 320, 12)]
START = (0.0, 0.0, 150.0)  # where the course's first segment begins (the platform lies along +z from the origin)
OBSTACLE_LEVELS = {1, 3, 5}
BIRDS_LAYER = 10


def v(x, y, z):
    return [round(x, 2), round(y, 2), round(z, 2)]


def direction(h):
    r = math.radians(h)
    return (math.sin(r), math.cos(r))


def course_points(course):
    x, z = START[0], START[2]
    h = 0.0
    pts = []
    for seg in course:
        if seg[0] == 'at':
            nx, alt, nz = seg[1], seg[2], seg[3]
            nh = math.degrees(math.atan2(nx - x, nz - z))
            turn, length = nh - h, math.hypot(nx - x, nz - z)
            h, x, z = nh, nx, nz
            pts.append(dict(x=x, y=alt, z=z, h=h, turn=turn, length=length, passgate=len(seg) > 4 and seg[4] == 'P'))
            continue
        turn, length, alt = seg[0], seg[1], seg[2]
        h += turn
        dx, dz = direction(h)
        x += dx * length
        z += dz * length
        pts.append(dict(x=x, y=alt, z=z, h=h, turn=turn, length=length, passgate=len(seg) > 3 and seg[3] == 'P'))
    return pts


def dist_to_course(p, pts):
    # horizontal distance from p to the polyline start->points
    best = 1e9
    prev = (START[0], START[2])
    for q in pts:
        ax, az = prev
        bx, bz = q['x'], q['z']
        dx, dz = bx - ax, bz - az
        L2 = dx * dx + dz * dz
        t = max(0, min(1, ((p[0] - ax) * dx + (p[1] - az) * dz) / L2)) if L2 > 0 else 0
        cx, cz = ax + dx * t, az + dz * t
        best = min(best, math.hypot(p[0] - cx, p[1] - cz))
        prev = (bx, bz)
    # the runway too
    if -10 <= p[1] <= 240:
        best = min(best, abs(p[0]))
    return best


def mesh(name, color, emission=None):
    f = {"mesh": name, "color": color}
    if emission:
        f["emission"] = emission
    return {"type": "MeshRenderer", "fields": f}


def box(size, center=None, trigger=False):
    f = {"size": size}
    if center:
        f["center"] = center
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


def level(scene, index):
    course = COURSES[index]
    pts = course_points(course)
    size = GATE_SIZE[index]
    root = f"Levels/Level{index}"
    objs = []

    # Child 0 of the level: the checkpoint container, in the order of flight.
    cps = []
    for i, p in enumerate(pts):
        cps.append({
            "name": f"CheckPoint{i}", "tag": "CheckPoint", "active": False,
            "position": v(p['x'], p['y'], p['z']), "rotation": [0, round(p['h'], 2), 0],
            "components": [box([size, size, 4], trigger=True)],
            "children": [{"name": "Gate", "rotation": [90, 0, 0], "scale": v(size * 1.3, size * 1.3, size * 1.3),
                          "components": [mesh("course-ring", [1, 1, 1], [0.5, 0.36, 0.06])]}],
        })
    objs.append({"name": "CheckPoints", "children": cps})

    # Bounds: one box round the course and the runway, with room to turn.
    xs = [p['x'] for p in pts] + [0, 0]
    zs = [p['z'] for p in pts] + [-10, 240]
    margin = 260
    top = max(p['y'] for p in pts) + 150
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    sx, sz = max(xs) - min(xs) + 2 * margin, max(zs) - min(zs) + 2 * margin
    objs.append({"name": "Bounds", "children": [{
        "name": "BoundsCourse", "tag": "LevelBounds", "layer": "Ignore Raycast", "position": v(cx, (top - 40) / 2, cz),
        "components": [box([round(sx, 1), round(top + 40, 1), round(sz, 1)], trigger=True)]}]})

    # The passes: a pair of buildings or rock spires either side of the gate.
    solids = []
    passes = [p for p in pts if p['passgate']]
    for k, p in enumerate(passes):
        rx, rz = math.cos(math.radians(p['h'])), -math.sin(math.radians(p['h']))
        for side in (-1, 1):
            if scene == 1:
                w = 24.0
                off = size / 2 + 12 + w / 2
                height = p['y'] + 45
                solids.append({"name": f"PassTower{k}{'L' if side < 0 else 'R'}",
                               "position": v(p['x'] + rx * off * side, -2, p['z'] + rz * off * side),
                               "rotation": [0, round(p['h'], 2), 0], "scale": v(w, height / 3, w),
                               "components": [mesh("building", [0.82, 0.78, 0.72]), box([1, 3, 1], center=[0, 1.5, 0])]})
            else:
                w = 34.0
                off = size / 2 + 14 + w * 0.3
                height = p['y'] + 60
                solids.append({"name": f"PassSpire{k}{'L' if side < 0 else 'R'}",
                               "position": v(p['x'] + rx * off * side, height / 2 - 2, p['z'] + rz * off * side),
                               "scale": v(w, height, w),
                               "components": [mesh("rock-spire", [0.82, 0.66, 0.56]), box([0.6, 1, 0.6])]})

    # Scenery off the course: buildings on islands (scene 1) or hills (scene 2),
    # at least 90 m from the way.
    scenery = []
    candidates = []
    for i, p in enumerate(pts):
        for side in (-1, 1):
            rx, rz = math.cos(math.radians(p['h'])), -math.sin(math.radians(p['h']))
            dist = 130 + 40 * ((i * 7 + (side + 1)) % 3)
            candidates.append((p['x'] + rx * dist * side, p['z'] + rz * dist * side, i, side))
    kept = []
    for (x, z, i, side) in candidates:
        if (i + (side > 0)) % 2:
            continue
        if dist_to_course((x, z), pts) < (90 if scene == 1 else 140):
            continue
        if any(math.hypot(x - a, z - b) < 120 for (a, b) in kept):
            continue
        kept.append((x, z))
    for n, (x, z) in enumerate(kept[:8]):
        if scene == 1:
            scenery.append({"name": f"Island{n}", "position": v(x, -2.2, z), "scale": [220, 40, 220],
                            "components": [mesh("island", [0.45, 0.62, 0.32])]})
            h = 30 + 12 * (n % 3)
            scenery.append({"name": f"Building{n}", "position": v(x, -2, z), "rotation": [0, 15 * n, 0],
                            "scale": v(18, h / 3, 18),
                            "components": [mesh("building", [0.78 - 0.04 * (n % 3), 0.74, 0.7]), box([1, 3, 1], center=[0, 1.5, 0])]})
        else:
            hs = 280 + 40 * (n % 3)
            hh = 200 + 30 * (n % 2)
            scenery.append({"name": f"Hill{n}", "position": v(x, -2, z), "scale": v(hs, hh, hs),
                            "components": [mesh("hill", [0.36, 0.42, 0.3]),
                                           box([0.14, 0.24, 0.14], center=[0, 0.12, 0])]})
    if index == 0 and scene == 1:
        for n, (x, z, sc) in enumerate(LEVEL0_BUILDINGS):
            scenery.append({"name": f"Tower{n}", "position": v(x, -2, z), "scale": v(sc, sc, sc),
                            "components": [mesh("building", [0.78, 0.74, 0.7]), box([1, 3, 1], center=[0, 1.5, 0])]})
    objs.append({"name": "Scenery", "children": solids + scenery})

    # Pickups: every second segment, inside the turn that begins it.
    places = []
    prev = dict(x=START[0], y=20, z=START[2])
    for i, p in enumerate(pts):
        if index != 0 and (i % 2 == 1 or i == len(pts) - 1):
            rx, rz = math.cos(math.radians(p['h'])), -math.sin(math.radians(p['h']))
            side = 1 if p['turn'] > 0 else -1 if p['turn'] < 0 else (1 if (i // 2) % 2 else -1)
            t = 0.55
            places.append((prev['x'] + (p['x'] - prev['x']) * t + rx * 18 * side, prev['y'] + (p['y'] - prev['y']) * t,
                           prev['z'] + (p['z'] - prev['z']) * t + rz * 18 * side))
        prev = p
    if index == 0:
        places = LEVEL0_PICKUPS
    pickups = []
    for (x, y, z) in places:
        if True:
            n = len(pickups)
            path = f"{root}/Pickups/Pickup{n}"
            pickups.append({
                "name": f"Pickup{n}", "position": v(x, y, z), "scale": [3, 3, 3],
                "components": [
                    {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1}},
                    {"type": "AudioSource", "fields": {"clip": "synth:pickup"}},
                    {"type": "PickupSphere", "fields": {"growthSpeed": 0.05, "maxScale": 4.5, "ringRotationSpeed": 150,
                                                        "ring1": path + "/Ring1", "ring2": path + "/Ring2", "sphere": path + "/Sphere"}}],
                "children": [
                    {"name": "Sphere", "scale": [0.5, 0.5, 0.5], "components": [mesh("sphere", [0.3, 0.9, 1], [0.2, 0.8, 1])]},
                    {"name": "Ring1", "rotation": [90, 0, 0], "components": [mesh("ring", [0.9, 1, 1], [0.4, 0.9, 1])]},
                    {"name": "Ring2", "rotation": [0, 0, 90], "components": [mesh("ring", [0.9, 1, 1], [0.4, 0.9, 1])]}],
            })
    objs.append({"name": "Pickups", "children": pickups})

    # The obstacle: a blimp moored beside the middle of the course.
    if index in OBSTACLE_LEVELS:
        i = len(pts) // 2 + 1
        a, b = pts[i - 1], pts[i]
        rx, rz = math.cos(math.radians(b['h'])), -math.sin(math.radians(b['h']))
        mx, mz = (a['x'] + b['x']) / 2 + rx * 70, (a['z'] + b['z']) / 2 + rz * 70
        objs.append({"name": "Obstacle", "active": False, "scale": [30, 30, 30],
                     "components": [mesh("blimp", [0.85, 0.3, 0.3] if scene == 1 else [0.9, 0.75, 0.3]), box([0.4, 0.4, 1.0])]})
        objs.append({"name": "ObstaclePoint", "position": v(mx, (a['y'] + b['y']) / 2 + 15, mz), "rotation": [0, round(b['h'], 2), 0]})

    # Slow-motion spots: through the first pass the game runs at half speed
    # and a glow shows while the plane is inside.
    triggers = []
    # Never at the last gate: the level-pass call waits a second of game time
    # after it, which slow motion would stretch.
    spots = [p for p in passes if p is not pts[-1]][:2] or [pts[len(pts) // 2]]
    for k, p in enumerate(spots):
        triggers.append({"name": f"SlowMotion{k}", "position": v(p['x'], p['y'], p['z']), "rotation": [0, round(p['h'], 2), 0],
                         "layer": "Ignore Raycast",
                         "components": [box([size + 20, size + 20, 70], trigger=True),
                                        {"type": "TriggerAnim", "fields": {"_obj": f"{root}/Triggers/SlowMotion{k}/Glow", "canSlowTime": k == 0}}],
                         "children": [{"name": "Glow", "scale": v(size * 1.6, size * 1.6, size * 1.6), "rotation": [90, 0, 0],
                                       "components": [mesh("slowmo-ring", [1, 1, 1], [0.3, 0.2, 0.55])]}]})
    objs.append({"name": "Triggers", "children": triggers})

    # Flocks: beside the way, well clear of it.
    flocks = [{"name": "BirdTemplate", "active": False, "layer": BIRDS_LAYER, "scale": [3, 3, 3],
               "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}},
                              {"type": "BoidUnit"}, mesh("bird", [0.3, 0.3, 0.32] if scene == 1 else [0.2, 0.18, 0.2])]}]
    spots = [pts[2], pts[len(pts) // 2 + 2]] if len(pts) > 6 else [pts[2]]
    for k, p in enumerate(spots):
        rx, rz = math.cos(math.radians(p['h'])), -math.sin(math.radians(p['h']))
        side = max((-1, 1), key=lambda sd: dist_to_course((p['x'] + rx * 170 * sd, p['z'] + rz * 170 * sd), pts))
        x, z = p['x'] + rx * 170 * side, p['z'] + rz * 170 * side
        flocks.append({"name": f"Flock{k}", "position": v(x, p['y'] + 35, z), "rotation": [0, round(p['h'] + 90 * side, 2), 0],
                       "components": [{"type": "BoidMaster", "fields": {
                           "boidTemplate": f"{root}/Flocks/BirdTemplate", "spawnCount": 5, "spawnRadius": 20,
                           "neighborDistance": 10, "speed": 8, "speedVariation": 0.4, "rotationCoefficient": 3,
                           "searchLayer": 1 << BIRDS_LAYER}}]})
    objs.append({"name": "Flocks", "children": flocks})
    return {"objects": objs}, pts


def setting(scene):
    if scene == 1:
        look = {"skyTopColor": [0.22, 0.48, 0.86], "skyHorizonColor": [0.78, 0.88, 0.97], "groundColor": [0.2, 0.38, 0.5],
                "ambientColor": [0.45, 0.47, 0.52], "fogColor": [0.78, 0.88, 0.97], "fogDensity": 0.0012,
                "cloudCover": 0.38}
        sun = {"color": [1, 0.97, 0.9], "intensity": 1.1}
        ground = {"name": "Sea", "layer": "Water", "position": [0, -2, 1500], "scale": [9000, 1, 9000],
                  "components": [mesh("plane", [0.16, 0.42, 0.6]), box([1, 2, 1], center=[0, -1, 0])]}
        sunrot = [50, 30, 0]
    else:
        look = {"skyTopColor": [0.28, 0.2, 0.42], "skyHorizonColor": [0.98, 0.6, 0.38], "groundColor": [0.25, 0.2, 0.22],
                "ambientColor": [0.46, 0.38, 0.4], "fogColor": [0.85, 0.55, 0.45], "fogDensity": 0.0018,
                "cloudCover": 0.35, "cloudColor": [1, 0.8, 0.72]}
        sun = {"color": [1, 0.72, 0.48], "intensity": 1.0}
        ground = {"name": "Valley", "layer": "Ground", "position": [0, -2, 1500], "scale": [9000, 1, 9000],
                  "components": [mesh("plane", [0.5, 0.6, 0.3]), box([1, 2, 1], center=[0, -1, 0])]}
        sunrot = [22, 250, 0]
    return {"objects": [{"name": "Setting", "components": [{"type": "RenderSettings", "fields": look}],
                         "children": [{"name": "Sun", "rotation": sunrot, "components": [{"type": "Light", "fields": sun}]},
                                      ground]}]}


def dumps(o, ind=0):
    pad = "  " * ind
    if isinstance(o, dict):
        simple = all(not isinstance(x, (dict, list)) or (isinstance(x, list) and all(not isinstance(y, (dict, list)) for y in x)) for x in o.values())
        if simple and len(json.dumps(o)) < 110:
            return json.dumps(o)
        items = [f'{pad}  {json.dumps(k)}: {dumps(x, ind + 1)}' for k, x in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(o, list):
        if all(not isinstance(x, (dict, list)) for x in o) or len(json.dumps(o)) < 110:
            return json.dumps(o)
        return "[\n" + ",\n".join(pad + "  " + dumps(x, ind + 1) for x in o) + "\n" + pad + "]"
    return json.dumps(o)


def main():
    for scene in (1, 2):
        d = os.path.join(OUT, "prefabs", "courses", f"scene{scene}")
        os.makedirs(d, exist_ok=True)
        for i in range(6):
            data, pts = level(scene, i)
            with open(os.path.join(d, f"level{i}.json"), "w") as f:
                f.write(dumps(data) + "\n")
            L = math.hypot(pts[0]['x'], pts[0]['z']) + sum(
                math.dist((a['x'], a['y'], a['z']), (b['x'], b['y'], b['z'])) for a, b in zip(pts, pts[1:]))
            print(f"scene{scene} level{i}: {len(pts)} checkpoints, ~{L:.0f} m")
        with open(os.path.join(d, "setting.json"), "w") as f:
            f.write(dumps(setting(scene)) + "\n")


main()
