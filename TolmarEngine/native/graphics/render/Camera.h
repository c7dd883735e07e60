// The renderer's two cameras: the 2D camera says which part of the world is on
// screen (centre moved by the game, offset by the screen shaker); the 3D camera
// gives the matrices for 3D entities and debug drawing. Each takes its own lock
// in its setters and matrix getters; callers are on the main thread. The
// renderer owns both (Render::getCamera2D, Render::getCamera3D).
#pragma once

#include "TolmarEngine/native/core/task.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Camera centres are truncated toward zero so that sprites land on whole units.
inline glm::vec2 truncatedCentre(const glm::vec2& centre) {
    return glm::vec2(glm::ivec2(centre));
}

class Camera2D {
public:
    Camera2D();
    ~Camera2D();
    Camera2D(const Camera2D&) = delete;
    Camera2D& operator=(const Camera2D&) = delete;

    void setPosition(const glm::vec2& position);
    void setOffset(const glm::vec2& offset);
    const glm::vec2& getPosition() const { return mPosition; }
    const glm::vec2& getOffset() const { return mOffset; }
    // Orthographic projection of the logical screen around the truncated
    // centre, y growing downwards; the identity without a renderer.
    glm::mat4 getViewProjection() const;

private:
    glm::vec2 mPosition{0.0f};
    glm::vec2 mOffset{0.0f};
    CriticalSection mLock;
};

class Camera3D {
public:
    Camera3D();
    ~Camera3D();
    Camera3D(const Camera3D&) = delete;
    Camera3D& operator=(const Camera3D&) = delete;

    // Sets the fourth column of the transform.
    void setPosition(const glm::vec3& position);
    bool isFlipY() const;
    // Look-at from the transform in mode 0, the identity in any other mode.
    glm::mat4 getView() const;
    glm::mat4 getPerspective() const;
    glm::mat4 getOrtho() const;

    void setMode(int mode);
    void setFlipY(bool flipY);
    // 0 counts as 1 in the projections.
    void setZoom(float zoom);

private:
    int mMode = 0;
    bool mFlipY = false;
    // Columns: right, up, viewing direction, position (x, y, z, 1).
    glm::mat4 mTransform{1.0f};
    float mFov = 90.0f; // vertical, in degrees
    float mNear = 0.1f;
    float mFar = 10000.0f;
    float mZoom = 1.0f;
    CriticalSection mLock;
};
