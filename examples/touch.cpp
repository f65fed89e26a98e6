// Touch: drag the squares; the front-most square under the finger takes the
// touch and swallows it. A dot marks every touch that reached the scene.
//   example_touch [--headless] [--frames N] [--screenshot PATH]

#include "ExampleRunner.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"

using namespace eng;

// Ties one touch listener to the scene and one to each of three overlapping squares, all through
// the shared event dispatcher. A listener's onTouchBegan decides whether it claims a touch; a
// square that claims one then gets its moves and its end, and follows the finger by their deltas.
// The callbacks hold raw pointers to nodes that the scene owns.
int main(int argc, char** argv) {
    return example::run(argc, argv, [] {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({20, 30, 30, 255}), -1);
        // Order 10 keeps the dots above the squares, which use 0 to 2.
        auto marks = DrawNode::create();
        scene->addChild(marks, 10);
        // Behind the squares: catches touches nothing else claimed.
        auto background = TouchListener::create();
        DrawNode* marksRaw = marks.get();
        background->onTouchBegan = [marksRaw](const Touch& t) {
            marksRaw->drawDot(t.getLocation(), 6, {255, 255, 255, 160});
            return true;
        };
        EventDispatcher::getInstance().addTouchListener(background, scene.get());

        const Color4B colors[] = {{230, 90, 90, 255}, {90, 200, 120, 255}, {90, 140, 230, 255}};
        for (int i = 0; i < 3; ++i) {
            auto square = LayerColor::create(colors[i], 200, 200);
            // Steps of 120 and 150 with squares of 200 make neighbours overlap by 80 x 50, and the
            // rising order i settles which is in front.
            square->setPosition(120.0f + 120.0f * static_cast<float>(i), 400.0f + 150.0f * static_cast<float>(i));
            scene->addChild(square, i);
            auto listener = TouchListener::create();
            listener->setSwallowTouches(true);
            Node* node = square.get();
            listener->onTouchBegan = [node](const Touch& t) {
                // Working in the square's own space takes its present position and scale into
                // account, so the test still fits after a drag.
                Vec2 local = node->convertToNodeSpace(t.getLocation());
                Size s = node->getContentSize();
                // For the first square at (120, 400), a touch at (150, 450) is (30, 50) inside and
                // is taken; one at (330, 450) gives x 210, beyond 200, and is left to the
                // listeners behind.
                if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
                node->setScale(1.05f);
                return true;
            };
            listener->onTouchMoved = [node](const Touch& t) { node->setPosition(node->getPosition() + t.getDelta()); };
            listener->onTouchEnded = [node](const Touch&) { node->setScale(1.0f); };
            // A cancelled touch must undo the enlargement too, or the square would stay at 1.05.
            listener->onTouchCancelled = listener->onTouchEnded;
            EventDispatcher::getInstance().addTouchListener(listener, node);
        }
        return scene;
    });
}
