/*
 * Registers assets in an engine's resource table and looks them up by name and type, including
 * misses, replacement and unloading.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/resources.h"

TEST(ResourceTable, FindsRegisteredNamesByTypeAndReportsMissingOnes)
{
    RenderFixture scene;
    Resources& resources = Resources::Of(scene.engine());
    auto texture = Texture2D::Solid(Color::white());
    auto sprite = Sprite::Create(texture, Rect(0, 0, 4, 4));
    resources.Register("UI/Icon", texture);
    resources.Register("UI/Icon", sprite);   // one name, two types

    EXPECT_EQ(resources.Load<Texture2D>("UI/Icon"), texture);
    EXPECT_EQ(resources.Load<Texture>("UI/Icon"), texture);   // a base type finds it too
    EXPECT_EQ(resources.Load<Sprite>("UI/Icon"), sprite);
    EXPECT_FALSE(scene.engine().log().Contains("could not be found"));

    struct Case {
        const char* name;
        bool asMaterial;
    };
    // Names must match exactly: other case, a parent path and a leading slash all miss. The last
    // row has the right name but a type that was not registered under it.
    const Case missing[] = {{"UI/icon", false}, {"../UI/Icon", false}, {"/UI/Icon", false}, {"UI/Icon", true}};
    for (const Case& c : missing) {
        SCOPED_TRACE(c.name);
        if (c.asMaterial) {
            EXPECT_EQ(resources.Load<Material>(c.name), nullptr);
        } else {
            EXPECT_EQ(resources.Load<Texture2D>(c.name), nullptr);
        }
        // The message quotes the requested name, so an earlier miss cannot satisfy a later row.
        EXPECT_TRUE(scene.engine().log().Contains(std::string("The resource '") + c.name + "' could not be found"));
    }

    auto replacement = Texture2D::Solid(Color::black());
    // The same name and type replaces the old entry, so the size stays at 2.
    resources.Register("UI/Icon", replacement);
    EXPECT_EQ(resources.Load<Texture2D>("UI/Icon"), replacement);
    EXPECT_EQ(resources.size(), 2u);
    // Unloading by name removes the entries of all types under it, the sprite included.
    resources.Unload("UI/Icon");
    EXPECT_FALSE(resources.Contains<Sprite>("UI/Icon"));
    EXPECT_EQ(sprite->texture(), texture);   // holders keep what they hold
}
