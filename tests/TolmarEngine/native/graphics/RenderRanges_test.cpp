#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

class LayerRanges : public graphics_test::RenderFixture {};

TEST_F(LayerRanges, LayerScalesMultiplyAndRefuseBadInput) {
    const int outer = r->addLayerScale(10, 20, 2.0f);
    const int inner = r->addLayerScale(15, 15, 1.5f);
    EXPECT_GT(outer, 0);
    EXPECT_EQ(inner, outer + 1);
    EXPECT_FLOAT_EQ(r->getLayerScaleProduct(9), 1.0f);
    EXPECT_FLOAT_EQ(r->getLayerScaleProduct(10), 2.0f);
    EXPECT_FLOAT_EQ(r->getLayerScaleProduct(15), 3.0f);
    EXPECT_FLOAT_EQ(r->getLayerScaleProduct(20), 2.0f);

    logs().expectLog(checkReport("!\"minLayer > maxLayer!\""));
    logs().expectLog("minLayer: 5, maxLayer: 4");
    EXPECT_EQ(r->addLayerScale(5, 4, 1.0f), -1);
    logs().expectLog(checkReport("factor != 0.0f"));
    EXPECT_EQ(r->addLayerScale(0, 4, 0.0f), -1);
    logs().expectLog(checkReport("factor != 0.0f"));
    EXPECT_FALSE(r->setLayerScale(outer, 0.0f));
    EXPECT_FLOAT_EQ(r->getLayerScale(outer), 2.0f);
    // Refused adds used no id.
    const int next = r->addLayerScale(0, 0, 0.5f);
    EXPECT_EQ(next, inner + 1);

    EXPECT_TRUE(r->setLayerScale(inner, 4.0f));
    EXPECT_FLOAT_EQ(r->getLayerScaleProduct(15), 8.0f);
    r->removeLayerScale(outer);
    EXPECT_FLOAT_EQ(r->getLayerScale(outer), 0.0f);
    EXPECT_FALSE(r->setLayerScale(outer, 1.0f));
    EXPECT_FLOAT_EQ(r->getLayerScaleProduct(15), 4.0f);
    r->removeLayerScale(inner);
    r->removeLayerScale(next);
}

TEST_F(LayerRanges, HiddenRangesMergeWhenTheyOverlap) {
    using Ranges = std::vector<std::pair<int, int>>;
    const std::pair<Ranges, Ranges> cases[] = {
        {{{1, 5}, {3, 9}}, {{1, 9}}},           {{{1, 5}, {6, 9}}, {{1, 5}, {6, 9}}},
        {{{7, 10}, {0, 5}}, {{0, 5}, {7, 10}}}, {{{0, 20}, {3, 4}, {19, 30}}, {{0, 30}}},
        {{{2, 3}, {2, 8}}, {{2, 8}}},
    };
    for (const auto& [added, merged] : cases) {
        std::vector<int> ids;
        for (const auto& [lo, hi] : added)
            ids.push_back(r->addHiddenLayers(lo, hi));
        r->_mergeHiddenLayers();
        Ranges got;
        for (const Render::LayerRange& range : r->getMergedHiddenLayers())
            got.emplace_back(range.minLayer, range.maxLayer);
        EXPECT_EQ(got, merged);
        for (int id : ids)
            r->removeHiddenLayers(id);
        EXPECT_TRUE(r->getMergedHiddenLayers().empty());
    }
}

TEST_F(LayerRanges, ChangesToHiddenRangesRebuildTheMergedList) {
    const int id = r->addHiddenLayers(0, 5);
    r->_mergeHiddenLayers();
    ASSERT_EQ(r->getMergedHiddenLayers().size(), 1u);
    EXPECT_EQ(r->getMergedHiddenLayers()[0].id, id);
    EXPECT_TRUE(r->setHiddenLayers(id, 10, 12));
    EXPECT_TRUE(r->getMergedHiddenLayers().empty());
    r->_mergeHiddenLayers();
    EXPECT_EQ(r->getMergedHiddenLayers()[0].minLayer, 10);

    logs().expectLog(checkReport("!\"minLayer > maxLayer!\""));
    logs().expectLog("minLayer: 3, maxLayer: 2");
    EXPECT_FALSE(r->setHiddenLayers(id, 3, 2));
    EXPECT_FALSE(r->setHiddenLayers(id + 100, 0, 1));
    EXPECT_EQ(r->getMergedHiddenLayers()[0].minLayer, 10);
    r->removeHiddenLayers(id);
}

TEST_F(LayerRanges, RefusedClipTakesNoId) {
    const float rect[4] = {0, 0, 10, 10};
    const int first = r->addClipRect(0, 100, rect, false);
    EXPECT_GE(first, 0);
    logs().expectLog(checkReport("!\"minLayer > maxLayer!\""));
    EXPECT_EQ(r->addClipRect(5, 4, rect, false), -1);
    EXPECT_EQ(r->addClipRect(10, 20, rect, true), first + 1);
    r->removeClipRect(first);
    r->removeClipRect(first);
    r->removeClipRect(first + 1);
}

TEST_F(LayerRanges, RenderTargetRangesNeedARenderTargetMaterial) {
    Texture* plain = Texture::create(TF_RGBA8888, 8, 8, 0u, "plain");
    Texture* target = Texture::createRT("target");
    Material* plainMaterial = Material::create(plain, "plain");
    Material* targetMaterial = Material::create(target, "target");

    for (Material* refused : {static_cast<Material*>(nullptr), plainMaterial}) {
        logs().expectLog(checkReport("!\"Fail to add render target, targetMaterial is invalid!\""));
        EXPECT_EQ(r->addRenderTarget(0, 1, refused), -1);
    }
    logs().expectLog(checkReport("!\"minLayer > maxLayer!\""));
    EXPECT_EQ(r->addRenderTarget(2, 1, targetMaterial), -1);

    const int removed = r->addRenderTarget(10, 20, targetMaterial);
    const int kept = r->addRenderTarget(30, 40, targetMaterial);
    EXPECT_EQ(kept, removed + 1);
    r->removeRenderTarget(removed);
    r->removeRenderTarget(removed);
    // The renderer's own reference keeps the material past ours; it drops it
    // when it stops (a leak or a double release shows under the sanitizer).
    plainMaterial->release();
    targetMaterial->release();
    plain->release();
    target->release();
}

} // namespace
