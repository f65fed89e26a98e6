#pragma once
// A running scene with pictures available by name ("pic/WxH.png" is a
// W x H sprite frame on a 512 x 512 page) and helpers to touch the screen.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/SpriteSource.h"
#include "engine/ui/Widget.h"
#include "support/EngineFixture.h"
#include "support/FakePlatform.h"

class UiFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto page = std::make_shared<eng::Texture>("page.png", 512, 512);
        eng::setSpriteSource({[](const std::string& f) -> eng::TexturePtr {
                                  if (f.rfind("file/", 0) == 0) return std::make_shared<eng::Texture>(f, 64, 32);
                                  return nullptr;
                              },
                              [page](const std::string& name) -> eng::SpriteFramePtr {
                                  int w = 0, h = 0;
                                  if (std::sscanf(name.c_str(), "pic/%dx%d", &w, &h) != 2) return nullptr;
                                  auto f = std::make_shared<eng::SpriteFrame>();
                                  f->texture = page;
                                  f->rect = eng::Rect(10, 20, static_cast<float>(w), static_cast<float>(h));
                                  f->originalSize = f->rect.size;
                                  f->name = name;
                                  return f;
                              }});
    }
    void TearDown() override {
        eng::setSpriteSource({});
        eng::EventDispatcher::getInstance().reset();
        EngineFixture::TearDown();
    }

    void touch(eng::InputEvent::Type type, float x, float y) {
        eng::EventDispatcher::getInstance().dispatch(testsupport::touchEvent(type, x, y), scene.get());
    }
    void tap(float x, float y) {
        touch(eng::InputEvent::Type::TouchBegan, x, y);
        touch(eng::InputEvent::Type::TouchEnded, x, y);
    }
    // A finger put down at `from`, moved in `steps` even steps to `to`, lifted.
    void dragTo(eng::Vec2 from, eng::Vec2 to, int steps = 10) {
        touch(eng::InputEvent::Type::TouchBegan, from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            eng::Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            touch(eng::InputEvent::Type::TouchMoved, p.x, p.y);
        }
        touch(eng::InputEvent::Type::TouchEnded, to.x, to.y);
    }

    // Records a widget's touch events as letters: B, M, E, C.
    eng::ui::Widget::TouchCallback recorder(std::string& out) {
        return [&out](eng::ui::Widget*, eng::ui::TouchEventType t) { out += "BMEC"[static_cast<int>(t)]; };
    }
};
