#include "TolmarEngine/native/graphics/3d/md5_loader.h"
#include "TolmarEngine/native/graphics/3d/obj_loader.h"

#include "TolmarEngine/native/graphics/3d/Anim.h"
#include "TolmarEngine/native/graphics/3d/Model.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "platform/meshmender/meshmender.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace model_readers_test {

using test_support::logs;
namespace fs = std::filesystem;

const char* const kAssimpModels = "/usr/share/assimp/models";

// What a command printed, or "" when it could not run.
std::string outputOf(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after "<key>:" in `assimp info` output, or -1.
int infoNumber(const std::string& info, const std::string& key) {
    const size_t at = info.find("\n" + key + ":");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + key.size() + 2));
}

// A started renderer whose data storage is a fresh folder of model files.
class ModelReaders : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "models-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root = pattern;
        file::setStorageRoot(file::stData, root.c_str());
    }
    void TearDown() override {
        md5_loader::setLimits({});
        obj_loader::setLimits({});
        if (Model* model = Model::find("hero_model"))
            model->release();
        fs::remove_all(root);
        RenderFixture::TearDown();
    }
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((fs::path(root) / path).parent_path());
        std::ofstream(fs::path(root) / path, std::ios::binary) << text;
    }
    static bool parse(const std::string& text, std::vector<md5_loader::MeshRecord>& meshes,
                      Joint* joints = nullptr, unsigned* count = nullptr) {
        Joint spare[32];
        unsigned spareCount = 0;
        return md5_loader::parseMesh(text.c_str(), unsigned(text.size()), joints ? joints : spare, 32,
                                     count ? count : &spareCount, meshes);
    }

    std::string root;
};

// A mesh file of one joint and the given mesh blocks.
std::string md5Mesh(const std::string& blocks, int numMeshes) {
    return "MD5Version 10\nnumJoints 2\nnumMeshes " + std::to_string(numMeshes) +
           "\njoints {\n\"root\" -1 ( 0 0 0 ) ( 0 0 0 )\n\"arm\" 0 ( 1 0 0 ) ( 0 0 0 )\n}\n" + blocks;
}

// The text with the first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

std::string triangles(int count) {
    std::string block = "mesh {\nshader \"skin\"\nnumverts 3\n";
    for (int v = 0; v < 3; ++v)
        block += "vert " + std::to_string(v) + " ( 0." + std::to_string(v) + " 0.5 ) " + std::to_string(v) +
                 " 1\n";
    block += "numtris " + std::to_string(count) + "\n";
    for (int t = 0; t < count; ++t)
        block += "tri " + std::to_string(t) + " 0 1 2\n";
    return block +
           "numweights 3\nweight 0 0 1 ( 0 0 0 )\nweight 1 0 1 ( 1 0 0 )\nweight 2 1 1 ( 0 1 0 )\n}\n";
}

TEST_F(ModelReaders, Md5MeshAgreesWithAnIndependentReader) {
    const std::string path = std::string(kAssimpModels) + "/MD5/SimpleCube.md5mesh";
    const std::string info = outputOf("assimp info " + path);
    if (info.empty() || !fs::exists(path))
        GTEST_SKIP() << "assimp-utils and assimp-testmodels are not installed";
    const std::string text = fileText(path);
    std::vector<md5_loader::MeshRecord> meshes;
    Joint joints[32];
    unsigned jointCount = 0;
    ASSERT_TRUE(parse(text, meshes, joints, &jointCount));

    size_t triangleCount = 0;
    for (const auto& mesh : meshes)
        triangleCount += mesh.tris.size() / 3;
    EXPECT_EQ(int(triangleCount), infoNumber(info, "Faces"));
    EXPECT_EQ(md5_loader::collectCorners(meshes).vertices.size(), 3 * triangleCount);

    // The joints are the nodes under the hierarchy node, one a line.
    std::vector<std::string> names;
    std::istringstream lines(info.substr(info.find("<MD5_Hierarchy>")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line.find("\xe2\x94\x94\xe2\x95\xb4") != std::string::npos)
        names.push_back(line.substr(line.find("\xe2\x95\xb4") + 3));
    ASSERT_EQ(jointCount, names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(joints[i].name, ("\"" + names[i] + "\"").c_str());

    write("cube.md5mesh", text);
    Model* model = Model::load("cube", "", true);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getMesh()->getIndexCount(), 3 * triangleCount);
    EXPECT_EQ(model->getJointCount(), jointCount);
}

TEST_F(ModelReaders, Md5MeshesMergeCornerByCornerWithTheirWeights) {
    std::vector<md5_loader::MeshRecord> meshes;
    ASSERT_TRUE(parse(md5Mesh(triangles(1) + triangles(2), 2), meshes));
    const md5_loader::Corners corners = md5_loader::collectCorners(meshes);
    EXPECT_EQ(corners.vertices.size(), 9u);
    EXPECT_EQ(corners.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(corners.boneIndices[2 * 4], 1.0f);

    const std::string weighted =
        md5Mesh("mesh {\nnumverts 3\nvert 0 ( 0 0 ) 0 3\nvert 1 ( 1 0 ) 0 1\nvert 2 ( 0 1 ) 2 "
                "1\nnumtris 1\ntri 0 0 1 2\nnumweights 3\nweight 0 0 0.5 ( 2 0 0 )\n"
                "weight 1 1 0.0005 ( 9 9 9 )\nweight 2 1 0.5 ( 0 4 0 )\n}\n",
                1);
    ASSERT_TRUE(parse(weighted, meshes));
    const md5_loader::Corners mixed = md5_loader::collectCorners(meshes);
    EXPECT_EQ(mixed.vertices[0].position, glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(std::vector<float>(mixed.boneIndices.begin(), mixed.boneIndices.begin() + 4),
              (std::vector<float>{0, 1, 0, 0}));
    EXPECT_EQ(std::vector<float>(mixed.boneWeights.begin(), mixed.boneWeights.begin() + 4),
              (std::vector<float>{0.5f, 0.5f, 0, 0}));

    write("two.md5mesh", md5Mesh(triangles(1) + triangles(2), 2));
    Model* model = Model::load("two", "", true);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getMesh()->getIndexCount(), 9u);
    EXPECT_EQ(model->getMesh()->getVertexDecl().stride, 64u);
    EXPECT_EQ(model->getJoint(1).position, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(ModelReaders, Version11FailsMeshAndAnimation) {
    write("v11.md5mesh", "MD5Version 11\n");
    write("v11.md5anim", "MD5Version 11\n");
    logs().expectLog("Error: bad model version\n");
    logs().expectLog("Error: bad animation version\n");
    logs().expectLog("Can't load");
    EXPECT_EQ(Model::load("v11", "", true), nullptr);
    EXPECT_EQ(Model::loadAnimation("v11", ""), nullptr);
}

// Two joints: a root whose x and y move, and a child whose orientation turns.
std::string md5Anim(const std::string& frameValues, int rate = 24) {
    return "MD5Version 10\nnumFrames 2\nnumJoints 2\nframeRate " + std::to_string(rate) +
           "\nnumAnimatedComponents 12\nhierarchy {\n\"root\" -1 3 0\n\"arm\" 0 56 2\n}\n"
           "bounds {\n( 0 0 0 ) ( 1 1 1 )\n( 0 0 0 ) ( 1 1 1 )\n}\n"
           "baseframe {\n( 0 0 5 ) ( 0 0 0 )\n( 1 0 0 ) ( 0 0 0 )\n}\n" +
           frameValues;
}

TEST_F(ModelReaders, AnimationFramesComeFromLinesOfSixAndTheirFlags) {
    const std::string frames = "frame 0 {\n1 2 0 0 0 0\n0 0 0 0 0 0\n}\nframe 1 {\n3 4 0 0 0.6\n}\n";
    logs().expectLog("frame values");
    write("short.md5anim", md5Anim(frames));
    EXPECT_EQ(Model::loadAnimation("short", ""), nullptr) << "a frame line of five values";
    logs().expectLog("Can't load animation");

    write("anims/run.md5anim",
          md5Anim("frame 0 {\n1 2 0 0 0 0\n0 0 0 0 0 0\n}\nframe 1 {\n3 4 0 0.6 0 0\n0 0 0 0 "
                  "0 0\n}\n",
                  30));
    Anim* anim = Model::loadAnimation("run", "anims");
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->getName(), "run");
    EXPECT_EQ(anim->getFrameRate(), 24);
    EXPECT_EQ(anim->getFrameCount(), 2);
    const JointPose* second = anim->getFrame(1);
    EXPECT_EQ(second[0].position, glm::vec3(3.0f, 4.0f, 5.0f)); // z from the base frame
    // The child's flags 56 take orientation x, y, z from values 2..4; its
    // position stays the base one, moved by the root.
    // The root's completed w is −1, which negates the composed quaternion.
    EXPECT_FLOAT_EQ(second[1].orientation.y, -0.6f);
    EXPECT_FLOAT_EQ(second[1].orientation.w, 0.8f);
    EXPECT_EQ(second[1].position, glm::vec3(4.0f, 4.0f, 5.0f));
    anim->release();
}

TEST_F(ModelReaders, MalformedMd5FilesAreRefused) {
    struct Case {
        const char* what;
        std::string mesh;
        std::string anim;
    };
    const std::string good = triangles(1);
    const std::string anim = md5Anim("frame 0 {\n1 2 0 0 0 0\n0 0 0 0 0 0\n}\n");
    const Case cases[] = {
        {"vertex index", md5Mesh(replaced(good, "vert 2", "vert 3"), 1), ""},
        {"triangle index", md5Mesh(replaced(good, "tri 0", "tri 1"), 1), ""},
        {"triangle vertex", md5Mesh(replaced(good, "tri 0 0 1 2", "tri 0 0 1 7"), 1), ""},
        {"weight index", md5Mesh(replaced(good, "weight 2 1", "weight 5 1"), 1), ""},
        {"weight joint", md5Mesh(replaced(good, "weight 2 1", "weight 2 2"), 1), ""},
        {"vertex weights", md5Mesh(replaced(good, "vert 2 ( 0.2 0.5 ) 2 1", "vert 2 ( 0.2 0.5 ) 2 9"), 1),
         ""},
        {"negative count", md5Mesh(replaced(good, "numverts 3", "numverts -3"), 1), ""},
        {"impossible count", md5Mesh(replaced(good, "numtris 1", "numtris 2000000000"), 1), ""},
        {"joint parent", replaced(md5Mesh(good, 1), "\"arm\" 0", "\"arm\" 1"), ""},
        {"parent below -1", replaced(md5Mesh(good, 1), "\"root\" -1", "\"root\" -2"), ""},
        {"more meshes than numMeshes", md5Mesh(good + good, 1), ""},
        {"frame index", "", replaced(anim, "frame 0", "frame 2")},
        {"numFrames after numJoints", "",
         replaced(anim, "numFrames 2\nnumJoints 2", "numJoints 2\nnumFrames 2")},
        {"components not a multiple of six", "",
         replaced(anim, "numAnimatedComponents 12", "numAnimatedComponents 10")},
        {"values beyond the components", "", replaced(anim, "\"arm\" 0 56 2", "\"arm\" 0 56 10")},
        {"animation parent", "", replaced(anim, "\"arm\" 0", "\"arm\" 1")},
        {"impossible frames", "", replaced(anim, "numFrames 2", "numFrames 2000000")},
    };
    logs().expectLog("Error: bad model data");
    logs().expectLog("Error: bad animation data");
    logs().expectLog("Can't load");
    for (const Case& c : cases) {
        if (!c.mesh.empty()) {
            write("bad.md5mesh", c.mesh);
            EXPECT_EQ(Model::load("bad", "", true), nullptr) << c.what;
        } else {
            write("bad.md5anim", c.anim);
            EXPECT_EQ(Model::loadAnimation("bad", ""), nullptr) << c.what;
        }
    }
    EXPECT_EQ(Model::getNumModels(), 0u);
}

// One vertex, and `declared` triangles of which the first `written` are
// written out, all on that vertex; blank lines pad the file to `size` bytes.
std::string trianglesOnOnePoint(int declared, int written, size_t size = 0) {
    std::string block = "mesh {\nnumverts 1\nvert 0 ( 0 0 ) 0 1\nnumtris " + std::to_string(declared) + "\n";
    for (int t = 0; t < written; ++t)
        block += "tri " + std::to_string(t) + " 0 0 0\n";
    block += "numweights 1\nweight 0 0 1 ( 0 0 0 )\n}\n";
    std::string text = md5Mesh(block, 1);
    return text + std::string(size > text.size() ? size - text.size() : 0, '\n');
}

TEST_F(ModelReaders, TrianglesSharingOneVertexLoadWithoutComparingNormals) {
    // No comparison is allowed: the corners on the one point are not
    // compared with each other, however many there are.
    md5_loader::Limits limits;
    limits.maxNormalComparisons = 0;
    md5_loader::setLimits(limits);
    const struct {
        const char* what;
        std::string text;
        unsigned indices;
    } cases[] = {
        {"5 KB declaring 5000", trianglesOnOnePoint(5000, 1, 5 << 10), 15000},
        {"10 KB declaring 10000", trianglesOnOnePoint(10000, 1, 10 << 10), 30000},
        {"1 MB of 65536 written out", trianglesOnOnePoint(65536, 65536, 1 << 20), 3 * 65536},
    };
    for (const auto& c : cases) {
        write("point.md5mesh", c.text);
        Model* model = Model::load("point", "", true);
        ASSERT_TRUE(model) << c.what;
        EXPECT_EQ(model->getMesh()->getVertexCount(), 1u) << c.what;
        EXPECT_EQ(model->getMesh()->getIndexCount(), c.indices) << c.what;
        model->release();
    }

    logs().expectLog("Error: bad model data (mesh mender)\n");
    logs().expectLog("Can't load mesh");
    const std::string good = triangles(1);
    write("turned.md5mesh", md5Mesh(good + replaced(good, "tri 0 0 1 2", "tri 0 0 2 1"), 2));
    EXPECT_EQ(Model::load("turned", "", true), nullptr) << "two faces turned apart on welded vertices";
}

TEST_F(ModelReaders, Md5CountsPastTheirCapsAreRefused) {
    using Limits = md5_loader::Limits;
    struct Case {
        const char* what;
        unsigned Limits::*cap;
        unsigned value;
        std::string mesh;
        std::string anim;
        const char* message;
    };
    const std::string mesh = md5Mesh(triangles(1), 1);
    const std::string anim = md5Anim("frame 0 {\n1 2 0 0 0 0\n0 0 0 0 0 0\n}\n");
    const Case cases[] = {
        {"a million declared triangles", nullptr, 0, trianglesOnOnePoint(1000000, 1, 1 << 20), "",
         "(numtris over the limit)"},
        {"2^20 poses in 1 KB", nullptr, 0, "",
         replaced(anim, "numFrames 2\nnumJoints 2", "numFrames 1024\nnumJoints 1024") +
             std::string(800, '\n'),
         "(numJoints over the limit)"},
        {"2^19 poses of joints and frames within their caps", nullptr, 0, "",
         replaced(anim, "numFrames 2\nnumJoints 2", "numFrames 4096\nnumJoints 128") +
             std::string(4000, '\n'),
         "(poses over the limit)"},
        {"joints", &Limits::maxJoints, 1, mesh, "", "(numJoints over the limit)"},
        {"meshes", &Limits::maxMeshes, 1, md5Mesh(triangles(1) + triangles(1), 2), "",
         "(numMeshes over the limit)"},
        {"vertices of two meshes together", &Limits::maxVertices, 5, md5Mesh(triangles(1) + triangles(1), 2),
         "", "(numverts over the limit)"},
        {"a count declared twice", &Limits::maxVertices, 5,
         replaced(mesh, "numverts 3", "numverts 3\nnumverts 3"), "", "(numverts over the limit)"},
        {"triangles", &Limits::maxTriangles, 2, md5Mesh(triangles(3), 1), "", "(numtris over the limit)"},
        {"weights", &Limits::maxWeights, 2, mesh, "", "(numweights over the limit)"},
        {"weights of one vertex", &Limits::maxWeightsPerVertex, 2,
         replaced(mesh, "vert 2 ( 0.2 0.5 ) 2 1", "vert 2 ( 0.2 0.5 ) 0 3"), "",
         "(vertex weights over the limit)"},
        {"animation joints", &Limits::maxJoints, 1, "", anim, "(numJoints over the limit)"},
        {"frames", &Limits::maxFrames, 1, "", anim, "(numFrames over the limit)"},
        {"poses", &Limits::maxPoses, 3, "", anim, "(poses over the limit)"},
        {"components", &Limits::maxAnimatedComponents, 6, "", anim, "(numAnimatedComponents over the limit)"},
        {"a frame read twice", nullptr, 0, "", anim + "frame 0 {\n1 2 0 0 0 0\n0 0 0 0 0 0\n}\n",
         "(frame read twice)"},
    };
    logs().expectLog("Can't load");
    for (const Case& c : cases) {
        Limits limits;
        if (c.cap)
            limits.*c.cap = c.value;
        md5_loader::setLimits(limits);
        logs().expectLog(c.message);
        if (!c.mesh.empty()) {
            write("capped.md5mesh", c.mesh);
            EXPECT_EQ(Model::load("capped", "", true), nullptr) << c.what;
        } else {
            write("capped.md5anim", c.anim);
            EXPECT_EQ(Model::loadAnimation("capped", ""), nullptr) << c.what;
        }
        EXPECT_TRUE(logs().contains(c.message)) << c.what;
        logs().clear();
    }
}

TEST(MeshMender, AFlatGridKeepsOneUpNormalPerWeldedVertex) {
    // 2 × 2 cells, every triangle with its own three corners.
    std::vector<meshmender::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
                meshmender::Vertex v;
                v.position = glm::vec3(float(x + dx), float(y + dy), 0.0f);
                indices.push_back(uint32_t(vertices.size()));
                vertices.push_back(v);
            }
    meshmender::Result out;
    ASSERT_TRUE(meshmender::mend(vertices, indices, {}, out));
    EXPECT_EQ(out.vertices.size(), 9u);
    EXPECT_EQ(out.indices.size(), indices.size());
    for (const auto& v : out.vertices)
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 0.0f, 1.0f));
    for (size_t i = 0; i < out.vertices.size(); ++i)
        EXPECT_EQ(vertices[out.origins[i]].position, out.vertices[i].position);
}

TEST(MeshMender, ARegularTetrahedronSplitsIntoFaceNormals) {
    const glm::vec3 p[4] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    const uint32_t faces[4][3] = {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}};
    std::vector<meshmender::Vertex> vertices(4);
    for (int i = 0; i < 4; ++i)
        vertices[size_t(i)].position = p[i];
    std::vector<uint32_t> indices;
    for (const auto& face : faces)
        indices.insert(indices.end(), std::begin(face), std::end(face));
    meshmender::Result out;
    ASSERT_TRUE(meshmender::mend(vertices, indices, {}, out));
    ASSERT_EQ(out.vertices.size(), 12u);
    for (size_t f = 0; f < 4; ++f) {
        const glm::vec3 expected = -glm::normalize(p[6 - faces[f][0] - faces[f][1] - faces[f][2]]);
        for (int c = 0; c < 3; ++c) {
            const glm::vec3 n = out.vertices[out.indices[f * 3 + size_t(c)]].normal;
            EXPECT_NEAR(glm::dot(n, expected), 1.0f, 1e-5f) << "face " << f;
        }
    }
    EXPECT_FALSE(meshmender::mend(vertices, {0, 1, 9}, {}, out));
}

TEST_F(ModelReaders, ObjTurnsFlipsAndReversesAsDocumented) {
    const std::string obj = "v 1 0 0\nv 0 1 0\nv 0 0 1\nvt 0.25 0.75 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n";
    write("models/tank.obj", obj);
    Model* model = Model::load("tank", "models", false);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getMesh()->getVertexCount(), 3u);
    EXPECT_EQ(model->getMesh()->getVertexDecl().stride, 32u);
    // The bounds show the turned positions: (1, 0, 0), (0, 1, 0), (0, 0, −1).
    EXPECT_EQ(model->getMesh()->getBoundsOffset(), glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(model->getMesh()->getBoundsSize(), glm::vec3(1.0f, 1.0f, 1.0f));

    logs().expectLog("Model with name 'hero_model' already exists, adding failed!\n");
    EXPECT_EQ(Model::load("tank.obj", "models", true), nullptr);
}

TEST_F(ModelReaders, ObjLinesThatDoNotGiveAllValuesOrIndicesInRangeFail) {
    struct Case {
        const char* text;
        const char* message;
    };
    const std::string table = "v 1 0 0\nv 0 1 0\nv 0 0 1\nvt 0 0 0\nvn 0 0 1\n";
    const Case cases[] = {
        {"v 1 2\n", "Couldn't read position data!\n"},
        {"vn 1 2\n", "Couldn't read normal data!\n"},
        {"vt 0.25 0.75\n", "Couldn't read texture coords data!\n"},
        {"f 1//1 2//1 3//1\n", "Couldn't read faces data!\n"},
        {"f 1 2 3\n", "Couldn't read faces data!\n"},
        {"f 0/1/1 2/1/1 3/1/1\n", "Couldn't read faces data!\n"},
        {"f -1/1/1 2/1/1 3/1/1\n", "Couldn't read faces data!\n"},
        {"f 1/1/1 2/2/1 3/1/1\n", "Couldn't read faces data!\n"},
        {"f 1/1/1 2/1/1 4/1/1\n", "Couldn't read faces data!\n"},
    };
    for (const Case& c : cases) {
        logs().clear();
        logs().expectLog(c.message);
        EXPECT_EQ(obj_loader::parseMesh((table + c.text).c_str()), nullptr) << c.text;
        EXPECT_TRUE(logs().contains(c.message)) << c.text;
    }

    // Comment, object, group, smoothing and material lines change nothing.
    Mesh* plain = obj_loader::parseMesh((table + "f 1/1/1 2/1/1 3/1/1\n").c_str());
    Mesh* decorated = obj_loader::parseMesh(
        ("# made by hand\nmtllib a.mtl\no thing\n" + table + "g side\ns 1\nusemtl red\nf 1/1/1 2/1/1 3/1/1\n")
            .c_str());
    ASSERT_TRUE(plain && decorated);
    EXPECT_EQ(plain->getVertexCount(), decorated->getVertexCount());
    EXPECT_EQ(plain->getBoundsOffset(), decorated->getBoundsOffset());
    plain->release();
    decorated->release();
}

TEST_F(ModelReaders, ObjLinesPastTheirCapsAreRefusedBeforeReading) {
    obj_loader::setLimits({2, 1});
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"v 1 0 0\nv 0 1 0\nv 0 0 1\n", "Model has more positions than 2!\n"},
        {"vn 0 0 1\nvn 0 0 1\nvn 0 0 1\n", "Model has more normals than 2!\n"},
        {"vt 0 0 0\nvt 0 0 0\nvt 0 0 0\n", "Model has more texture coordinates than 2!\n"},
        {"f 1/1/1 1/1/1 1/1/1\nf 1/1/1 1/1/1 1/1/1\n", "Model has more faces than 1!\n"},
    };
    for (const auto& c : cases) {
        logs().clear();
        logs().expectLog(c.message);
        EXPECT_EQ(obj_loader::parseMesh(c.text), nullptr) << c.text;
        EXPECT_TRUE(logs().contains(c.message)) << c.text;
    }
    Mesh* within = obj_loader::parseMesh("v 1 0 0\nv 0 1 0\nvt 0 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 1/1/1\n");
    ASSERT_TRUE(within);
    EXPECT_EQ(within->getVertexCount(), 3u);
    within->release();
}

TEST_F(ModelReaders, ObjFromAnIndependentFileHasThreeVerticesPerFace) {
    const std::string path = std::string(kAssimpModels) + "/OBJ/WusonOBJ.obj";
    const std::string info = outputOf("assimp info " + path);
    if (info.empty() || !fs::exists(path))
        GTEST_SKIP() << "assimp-utils and assimp-testmodels are not installed";
    // Its one two-value texture line fails here (the other reader accepts it);
    // with a third value added the file reads.
    std::string text = fileText(path);
    logs().expectLog("Couldn't read texture coords data!\n");
    EXPECT_EQ(obj_loader::parseMesh(text.c_str()), nullptr);
    const std::string shortLine = "vt 0.000000 1.000000";
    text.insert(text.find(shortLine) + shortLine.size(), " 0");
    Mesh* mesh = obj_loader::parseMesh(text.c_str());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(int(mesh->getVertexCount()), 3 * infoNumber(info, "Faces"));
    mesh->release();
}

TEST_F(ModelReaders, PathsFollowTheNameFolderAndPreference) {
    logs().expectLog("couldn't open");
    logs().expectLog("Can't load");
    logs().expectLog("not much extension for 3d animations");
    EXPECT_EQ(Model::load("tank", "", true), nullptr);
    EXPECT_TRUE(logs().contains("Can't load mesh 'tank.md5mesh'!"));
    EXPECT_EQ(Model::load("tank", "models", false), nullptr);
    EXPECT_TRUE(logs().contains("Can't load mesh 'models/tank.obj'!"));
    EXPECT_EQ(Model::loadAnimation("run.bvh", "anims"), nullptr);
    EXPECT_TRUE(
        logs().contains("file extension '.bvh' not much extension for 3d animations(.md5anim only)."));
    EXPECT_EQ(Model::loadAnimation("run.md5anim", "anims"), nullptr);
    EXPECT_TRUE(logs().contains("Can't load animation 'anims/run.md5anim'!"));
}

} // namespace model_readers_test
