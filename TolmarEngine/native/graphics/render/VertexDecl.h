// The vertex layout record shared by meshes and shaders: stride, up to eight
// attributes and a mask of the usages present. A plain value; any thread.
// Meshes and shaders keep their own copy.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

enum VertexUsage : int32_t {
    VU_POSITION = 0,
    VU_TEXCOORD = 1,
    VU_COLOR = 2,
    VU_NORMAL = 3,
    VU_BONE_INDICES = 4,
    VU_BONE_WEIGHTS = 5,
    VU_TANGENT = 6,
    VU_BINORMAL = 7,
};

// Component type 0: 32-bit float, the only one in use.
constexpr int32_t kVertexComponentFloat = 0;

struct VertexAttrib {
    int32_t usage = 0;
    uint16_t components = 0;
    int32_t type = kVertexComponentFloat;
    uint16_t offset = 0;
};

struct VertexDecl {
    static constexpr unsigned kMaxAttribs = 8;

    uint16_t stride = 0;
    uint16_t numAttribs = 0;
    VertexAttrib attribs[kMaxAttribs] = {};
    uint32_t usageMask = 0;

    // Appends float attributes in order; the offsets follow each other, and
    // the stride grows with them.
    static VertexDecl make(std::initializer_list<std::pair<int32_t, uint16_t>> usageAndComponents) {
        VertexDecl decl;
        for (const auto& [usage, components] : usageAndComponents) {
            TOLMAR_ASSERT(decl.numAttribs < kMaxAttribs);
            VertexAttrib& a = decl.attribs[decl.numAttribs++];
            a.usage = usage;
            a.components = components;
            a.offset = decl.stride;
            decl.stride = uint16_t(decl.stride + components * sizeof(float));
            decl.usageMask |= 1u << usage;
        }
        return decl;
    }
};
