"""Writes the seeds of the model fuzz targets into fuzz/corpus/<target>/:
small MD5 meshes and animations and OBJ models in the forms the readers take.

Run from anywhere: /usr/bin/python3 fuzz/models/make_seeds.py
"""
import math
import os

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus")


def write(target, name, text):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", newline="\n") as f:
        f.write(text)


JOINTS = '''joints {
\t"root" -1 ( 0 0 0 ) ( 0 0 0 )\t\t// the hips
\t"arm" 0 ( 1 0 0 ) ( 0 0.7071 0 )
}
'''


def md5_mesh(blocks):
    head = 'MD5Version 10\ncommandline ""\n\nnumJoints 2\nnumMeshes %d\n\n' % len(blocks)
    return head + JOINTS + "".join(blocks)


def mesh_block(shader, verts, tris, weights):
    lines = ["mesh {", '\tshader "%s"' % shader, "", "\tnumverts %d" % len(verts)]
    lines += ["\tvert %d ( %g %g ) %d %d" % ((i,) + v) for i, v in enumerate(verts)]
    lines += ["", "\tnumtris %d" % len(tris)]
    lines += ["\ttri %d %d %d %d" % ((i,) + t) for i, t in enumerate(tris)]
    lines += ["", "\tnumweights %d" % len(weights)]
    lines += ["\tweight %d %d %g ( %g %g %g )" % ((i,) + w) for i, w in enumerate(weights)]
    return "\n".join(lines) + "\n}\n\n"


def cube_block():
    corners = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    verts = [(0.5 + 0.5 * x, 0.5 + 0.5 * y, i, 1) for i, (x, y, z) in enumerate(corners)]
    weights = [(0 if z < 0 else 1, 1.0, x, y, z) for x, y, z in corners]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    tris = [t for a, b, c, d in faces for t in ((a, b, c), (a, c, d))]
    return mesh_block("skin", verts, tris, weights)


def fan_block(count):
    # Triangles around one shared vertex, each turned its own way; its weights
    # are split between the joints.
    verts = [(0.5, 0.5, 0, 2)] + [(0.5 + 0.4 * math.cos(a), 0.5 + 0.4 * math.sin(a), 2 + i, 1)
                                  for i, a in enumerate(2 * math.pi * k / count for k in range(count))]
    weights = [(0, 0.5, 0, 0, 1), (1, 0.5, 0, 0, 1)]
    weights += [(0, 1.0, math.cos(2 * math.pi * k / count), math.sin(2 * math.pi * k / count), 0)
                for k in range(count)]
    tris = [(0, 1 + k, 1 + (k + 1) % count) for k in range(count)]
    return mesh_block("fan", verts, tris, weights)


def md5_anim(frames):
    lines = ["MD5Version 10", 'commandline ""', "", "numFrames %d" % len(frames), "numJoints 2",
             "frameRate 24", "numAnimatedComponents 6", "", "hierarchy {",
             '\t"root" -1 7 0\t// x y z', '\t"arm" 0 56 3\t// qx qy qz', "}", "", "bounds {"]
    lines += ["\t( -1 -1 -1 ) ( 1 1 1 )"] * len(frames)
    lines += ["}", "", "baseframe {", "\t( 0 0 0 ) ( 0 0 0 )", "\t( 1 0 0 ) ( 0 0.7071 0 )", "}", ""]
    for i, frame in enumerate(frames):
        lines += ["frame %d {" % i]
        lines += ["\t" + " ".join("%g" % v for v in frame[k:k + 6]) for k in range(0, len(frame), 6)]
        lines += ["}", ""]
    return "\n".join(lines)


def obj_cube(decorated):
    lines = ["# a cube", "mtllib cube.mtl", "o cube"] if decorated else []
    lines += ["v %d %d %d" % (x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    lines += ["vt 0 0 0", "vt 1 0 0", "vt 1 1 0", "vt 0 1 0"]
    lines += ["vn -1 0 0", "vn 1 0 0", "vn 0 -1 0", "vn 0 1 0", "vn 0 0 -1", "vn 0 0 1"]
    if decorated:
        lines += ["g sides", "s 1", "usemtl grey"]
    faces = [(1, 2, 4, 3), (5, 7, 8, 6), (1, 5, 6, 2), (3, 4, 8, 7), (1, 3, 7, 5), (2, 6, 8, 4)]
    for n, (a, b, c, d) in enumerate(faces, 1):
        lines.append("f %d/1/%d %d/2/%d %d/3/%d" % (a, n, b, n, c, n))
        lines.append("f %d/1/%d %d/3/%d %d/4/%d" % (a, n, c, n, d, n))
    return "\r\n".join(lines) + "\r\n" if decorated else "\n".join(lines) + "\n"


write("md5_mesh", "cube", md5_mesh([cube_block()]))
write("md5_mesh", "cube_and_fan", md5_mesh([cube_block(), fan_block(12)]))
write("md5_anim", "two_frames", md5_anim([[0, 0, 0, 0, 0.1, 0], [0.5, 0, 1, 0, 0.2, 0]]))
write("md5_anim", "one_frame", md5_anim([[1, 2, 3, 0.6, 0, 0]]))
write("obj", "cube", obj_cube(False))
write("obj", "decorated_cube", obj_cube(True))
