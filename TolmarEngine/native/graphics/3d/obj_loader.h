// The OBJ reader: positions, normals, texture coordinates and full v/vt/vn
// triangles become one unindexed triangle-list mesh, turned a quarter about
// the vertical axis with V flipped and the winding reversed. Main thread
// only. A loaded mesh hands the caller its first reference; a malformed file
// gives null with the error log of its line kind.
#pragma once

class Mesh;

namespace obj_loader {

// Caps on the lines of a file, far above any model a game ships; a file past
// one fails before its lines are read.
struct Limits {
    unsigned maxVertices = 262144; // lines of each kind: "v", "vt" and "vn"
    unsigned maxFaces = 65536;
};

void setLimits(const Limits& limits);
const Limits& getLimits();

Mesh* parseMesh(const char* text);
Mesh* loadMesh(const char* path, int storage);

} // namespace obj_loader
