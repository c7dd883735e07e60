// The OBJ reader: positions, normals, texture coordinates and full v/vt/vn
// triangles become one unindexed triangle-list mesh, turned a quarter about
// the vertical axis with V flipped and the winding reversed. Main thread
// only. A loaded mesh hands the caller its first reference; a malformed file
// gives null with the error log of its line kind.
#pragma once

class Mesh;

namespace obj_loader {

Mesh* parseMesh(const char* text);
Mesh* loadMesh(const char* path, int storage);

} // namespace obj_loader
