#include "TolmarEngine/native/graphics/3d/Model.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/3d/Anim.h"
#include "TolmarEngine/native/graphics/3d/Entity.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using test_support::logs;

namespace {

class Models : public graphics_test::RenderFixture {};

TEST_F(Models, JointsAreCappedAtSixteenAndTheMeshIsShared) {
    const float tri[] = {0, 0, 1, 0, 0, 1};
    Mesh* mesh = mesh::create(tri, 3, PK_TRIANGLES, VertexDecl::make({{VU_POSITION, 2}}));
    std::vector<Joint> joints(20);
    for (size_t i = 0; i < joints.size(); ++i) {
        joints[i].parent = int(i) - 1;
        joints[i].name = String("bone%d", int(i));
    }
    logs().expectLog("Number of bones (20) is greater than max allowed (16) in model with name 'tank'!!!\n");
    Model* tank = Model::create("tank", mesh, joints.data(), 20);
    ASSERT_TRUE(tank);
    EXPECT_TRUE(tank->hasSkeleton());
    EXPECT_EQ(tank->getJointCount(), 16u);
    EXPECT_EQ(tank->getJoint(15).name, "bone15");
    EXPECT_EQ(mesh->getRefCount(), 2);

    Model* plain = Model::create(nullptr, nullptr, nullptr, 5);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->hasSkeleton());
    EXPECT_EQ(std::strncmp(plain->getName().data(), "_mdl_", 5), 0);

    logs().expectLog("Model with name 'tank' already exists, adding failed!\n");
    EXPECT_EQ(Model::create("tank", nullptr, nullptr, 0), nullptr);

    tank->release();
    EXPECT_EQ(mesh->getRefCount(), 1);
    EXPECT_EQ(Model::find("tank"), nullptr);
    plain->release();
    mesh->release();
}

TEST_F(Models, RegistryHoldsSixtyFour) {
    std::vector<Model*> models;
    for (int i = 0; i < 64; ++i)
        models.push_back(Model::create(("m" + std::to_string(100 + i)).c_str(), nullptr, nullptr, 0));
    EXPECT_EQ(Model::getNumModels(), 64u);
    EXPECT_EQ(Model::find("m130"), models[30]);
    EXPECT_DEATH(Model::create("m999", nullptr, nullptr, 0),
                 test_support::hardCheckStop("canAdd() && where >= begin() && where <= end()"));
    for (Model* m : models)
        m->release();
    EXPECT_EQ(Model::getNumModels(), 0u);
}

TEST(Anims, ParametersAndFixedFrameRate) {
    auto frames = [] { return static_cast<JointPose*>(tolmar_calloc(2 * 3 * sizeof(JointPose))); };
    JointPose* data = frames();
    Anim* run = Anim::create("run", 2, 3, data, 30);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->getFrameRate(), 24);
    EXPECT_EQ(run->getFrame(1), data + 3);
    run->release();

    logs().expectLog("Fail to create anim! Param is invalid!\n");
    JointPose* unused = frames();
    EXPECT_EQ(Anim::create("", 2, 3, unused, 24), nullptr);
    EXPECT_EQ(Anim::create("run", 0, 3, unused, 24), nullptr);
    EXPECT_EQ(Anim::create("run", 2, -3, unused, 24), nullptr);
    EXPECT_EQ(Anim::create("run", 2, 3, nullptr, 24), nullptr);
    EXPECT_EQ(Anim::create("run", 2, 3, unused, 0), nullptr);
    tolmar_free(unused);
}

TEST_F(Models, EntitiesComeFromAPoolAndLeaveAsChains) {
    Entity* first = entity::obtain();
    first->next = entity::obtain();
    first->next->next = entity::obtain();
    Entity* single = entity::obtain();
    EXPECT_EQ(entity::getNumActive(), 4u);
    entity::releaseChain(first);
    EXPECT_EQ(entity::getNumActive(), 1u);

    std::vector<Entity*> all{single};
    while (entity::getNumActive() < entity::kPoolSize)
        all.push_back(entity::obtain());
    logs().expectLog(test_support::checkReport("gEntities.pool && gEntities.pool->canObtain()"));
    EXPECT_EQ(entity::obtain(), nullptr);
    for (Entity* e : all)
        entity::releaseChain(e);

    // Entities left with the renderer are released at its end.
    Entity* left = entity::obtain();
    left->next = entity::obtain();
    EXPECT_TRUE(r->addEntity(0, left));
    EXPECT_TRUE(r->addEntity(1, entity::obtain()));
    render::shutdown();
    EXPECT_TRUE(logs().contains("num forgotten entities on render::shutdown is 2"));
}

} // namespace
