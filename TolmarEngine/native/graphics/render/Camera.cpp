#include "TolmarEngine/native/graphics/render/Camera.h"

#include "TolmarEngine/native/graphics/Render.h"

#include <glm/gtc/matrix_transform.hpp>

Camera2D::Camera2D() : mLock(createCriticalSection()) {}
Camera2D::~Camera2D() {
    destroyCriticalSection(mLock);
}

void Camera2D::setPosition(const glm::vec2& position) {
    CriticalSectionLock lock(mLock);
    mPosition = position;
}

void Camera2D::setOffset(const glm::vec2& offset) {
    mOffset = offset;
}

glm::mat4 Camera2D::getViewProjection() const {
    Render* render = render::get();
    if (!render)
        return glm::mat4(1.0f);
    // The screen size first: the renderer moves the camera under its own lock.
    const glm::vec2 half = render->getScreenSize() * 0.5f;
    CriticalSectionLock lock(mLock);
    const glm::vec2 c = truncatedCentre(mPosition + mOffset);
    return glm::ortho(c.x - half.x, c.x + half.x, c.y + half.y, c.y - half.y, -1.0f, 1.0f);
}

Camera3D::Camera3D() : mLock(createCriticalSection()) {}
Camera3D::~Camera3D() {
    destroyCriticalSection(mLock);
}

void Camera3D::setPosition(const glm::vec3& position) {
    CriticalSectionLock lock(mLock);
    mTransform[3] = glm::vec4(position, 1.0f);
}

void Camera3D::setMode(int mode) {
    CriticalSectionLock lock(mLock);
    mMode = mode;
}

void Camera3D::setFlipY(bool flipY) {
    CriticalSectionLock lock(mLock);
    mFlipY = flipY;
}

void Camera3D::setZoom(float zoom) {
    CriticalSectionLock lock(mLock);
    mZoom = zoom;
}

bool Camera3D::isFlipY() const {
    CriticalSectionLock lock(mLock);
    return mFlipY;
}

glm::mat4 Camera3D::getView() const {
    CriticalSectionLock lock(mLock);
    if (mMode != 0)
        return glm::mat4(1.0f);
    const glm::vec3 eye(mTransform[3]);
    const glm::vec3 direction(mTransform[2]);
    const glm::vec3 up(mTransform[1]);
    return glm::lookAtRH(eye, eye + direction, up);
}

glm::mat4 Camera3D::getPerspective() const {
    Render* render = render::get();
    if (!render)
        return glm::mat4(1.0f);
    const glm::vec2 s = render->getScreenSize();
    CriticalSectionLock lock(mLock);
    const float angle = mZoom != 0.0f ? mFov / mZoom : mFov;
    return glm::perspective(glm::radians(angle), s.x / s.y, mNear, mFar);
}

glm::mat4 Camera3D::getOrtho() const {
    Render* render = render::get();
    if (!render)
        return glm::mat4(1.0f);
    const glm::vec2 s = render->getScreenSize();
    CriticalSectionLock lock(mLock);
    glm::vec2 p(mTransform[3].x, mTransform[3].y);
    if (mFlipY)
        p.y = -p.y;
    const glm::vec2 size = mZoom != 0.0f ? s / mZoom : s;
    const glm::vec2 c = truncatedCentre(p);
    return glm::ortho(c.x - size.x * 0.5f, c.x + size.x * 0.5f, c.y - size.y * 0.5f, c.y + size.y * 0.5f,
                      mNear, mFar);
}
