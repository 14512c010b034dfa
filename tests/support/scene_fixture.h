#pragma once
// A headless scene for tests: build objects in code, then step frames of a fixed length.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace fh::test {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        Debug::Clear();
        Random::Seed(1);
        engine = std::make_unique<Engine>();
    }
    ~SceneTest() override { engine.reset(); }

    GameObject* Make(const std::string& name, Vec3 pos = {}, GameObject* parent = nullptr) {
        GameObject* o = engine->CreateObject(name, parent);
        o->transform().SetPosition(pos);
        return o;
    }
    template <class T> T* MakeWith(const std::string& name, Vec3 pos = {}) { return Make(name, pos)->AddComponent<T>(); }
    void Step(int frames = 1) { engine->RunFrames(frames, frameDt); }
    /// Steps until cond holds or maxFrames pass; returns the frames stepped (maxFrames + 1 when it never held).
    template <class F> int StepUntil(F cond, int maxFrames) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (cond()) return i;
        }
        return maxFrames + 1;
    }

    double frameDt = 1.0 / 60.0;
    std::unique_ptr<Engine> engine;
};

}  // namespace fh::test
