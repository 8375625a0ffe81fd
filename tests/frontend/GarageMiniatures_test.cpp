// The garage scene's miniature renderer: the garage pass over the catalogue in garage order, a display car held
// back, the skin batch with a stored skin, a single photo that leaves the pooled car as it was, and the stored
// skin files.
#include "GarageFixture.h"

#include <filesystem>
#include <fstream>

#include "content/cars/CarTemplates.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "customization/thumbnails/CustomThumbnails.h"
#include "customization/thumbnails/ZAV_TakeThumbnail.h"
#include "playerdata/CarInfo.h"
#include "platform/files.h"
#include "platform/render_texture.h"
#include "platform/texture.h"

namespace {
// Adds what the miniature tests share: car templates, a file system over dataDir, an empty
// catalogue to fill, and resources that are unregistered after each test.
struct MiniatureFixture : GarageFixture {
    void SetUp() override
    {
        // The base goes first because it loads the scene that the CustomThumbnails instance is
        // then taken from.
        GarageFixture::SetUp();
        RegisterCarTemplates(engine());
        thumbnails = CustomThumbnails::instance();
        catalogue = &game->Spawn<ManagerCarInfo>();
    }
    GameHostParts Parts() override
    {
        GameHostParts parts = GarageFixture::Parts();
        // The host parts get a plain pointer, so the fixture keeps the FileSystem alive in its own
        // member.
        files = std::make_unique<FileSystem>(dataDir);
        parts.files = files.get();
        return parts;
    }
    // Cars of the garage list in this order; a name that is no template holds that display car back.
    void Catalogue(std::initializer_list<std::pair<CarID, const char*>> cars)
    {
        for (const auto& [id, name] : cars) catalogue->carInfoList.push_back(std::make_unique<CarInfo>(id, name));
        // This loop walks the whole catalogue, so call Catalogue once per test; a second call
        // would list the earlier cars twice.
        for (const auto& car : catalogue->carInfoList) catalogue->orderedAciveCarList.push_back(car.get());
    }
    // car_003's skin module lists `skins`, each known to the preset database.
    void SkinsOfCar003(std::vector<std::string> skins)
    {
        // The skins are captured by value because the factory can run after this function has
        // returned.
        Customization::CarInventory::RegisterResource([skins] {
            Customization::CarInventory inventory;
            Customization::CarInventoryItem car(CarID::car_003);
            for (const std::string& id : skins) car.skinModule.savedItems.emplace_back(id, 1);
            inventory.carCustomizationItems.push_back(car);
            return inventory;
        });
        // The inventory says which skins the car has; the database must hold the same ids, as it
        // also stores their thumbnails.
        Customization::PresetDatabase::RegisterResource([skins] {
            Customization::PresetDatabase db;
            for (const std::string& id : skins) {
                Customization::SkinPreset skin;
                skin.ID = id;
                db.colorsFile.skinsSO.push_back({skin, id});
            }
            return db;
        });
    }
    void TearDown() override
    {
        // Passing null clears the factories, harmlessly so for tests that registered none, and
        // keeps one test's skins out of the next.
        Customization::CarInventory::RegisterResource(nullptr);
        Customization::PresetDatabase::RegisterResource(nullptr);
        GarageFixture::TearDown();
    }
    // Runs frames until `done` or the frame budget is spent.
    bool RunUntil(const std::function<bool()>& done, int frames = 600)
    {
        // The condition is tested before each frame, so one already met costs no frame. It is
        // evaluated once more on return, which lets a result from the last frame count; `done`
        // should therefore have no side effects.
        for (int i = 0; i < frames && !done(); ++i) game->frames(1);
        return done();
    }
    std::unique_ptr<FileSystem> files;
    CustomThumbnails* thumbnails = nullptr;
    ManagerCarInfo* catalogue = nullptr;
};
}  // namespace

TEST_F(MiniatureFixture, TheGaragePassPhotographsEveryCarInGarageOrderAndSkipsOneThatNeverComes)
{
    ASSERT_NE(thumbnails, nullptr);
    dummies->displayCarTemplate.clear();   // no common template: a car without its own never reaches the pool
    Catalogue({{CarID::car_003, "Car_003"}, {CarID::car_010, "NoTemplateOfThisName"}, {CarID::car_005, "Car_005"},
               {CarID::car_007, "Car_007"}});
    int completed = 0;
    MainMenuLogic::PreInitializationComplete.Add(EventKey::Explicit(this), [&completed] { ++completed; });
    menu->PreInitialize();
    EXPECT_EQ(completed, 0) << "miniatures are missing";
    ASSERT_TRUE(RunUntil([&] { return completed > 0; }));
    // Extra frames after the first completion, so that a second one would be caught by the count
    // below.
    game->frames(30);
    EXPECT_EQ(completed, 1);
    // Between car_005 and car_007 the pass has to get past car_010, whose display car never
    // arrives; reaching car_007 shows that it does not wait for ever.
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"Instancing cars and photos", "Process Car snapshot AO minitature\ntype\trender\ncar\tcar_003",
                                        "CustomThumbnails TakeAOMiniature car_003", "CustomThumbnails TakeAOMiniature car_005",
                                        "Process Car snapshot AO minitature\ntype\trender\ncar\tcar_007",
                                        "CustomThumbnails TakeAOMiniature car_007"}));
    EXPECT_TRUE(HasBreadcrumbStartingWith("Instancing cars and photos FINISH "));
    EXPECT_EQ(CountBreadcrumbs("CustomThumbnails TakeAOMiniature car_010"), 0u);
    for (const CarID car : {CarID::car_003, CarID::car_005, CarID::car_007}) {
        const std::shared_ptr<RenderTexture> miniature = CustomThumbnails::GarageMiniature(car);
        ASSERT_NE(miniature, nullptr);
        EXPECT_EQ(miniature->width(), 256);
        EXPECT_EQ(miniature->height(), 128);
    }
    EXPECT_EQ(CustomThumbnails::GarageMiniature(CarID::car_010), nullptr);
    // Either no instances remain or the photo car has been let go; both count as cleaned up.
    EXPECT_TRUE(thumbnails->carInstances.empty() || !thumbnails->_photoCar) << "no posed copy is left";
}

TEST_F(MiniatureFixture, WithEveryMiniatureStoredTheNextSceneLoadCompletesWithinPreInitialize)
{
    Catalogue({{CarID::car_003, "Car_003"}, {CarID::car_005, "Car_005"}});
    int completed = 0;
    MainMenuLogic::PreInitializationComplete.Add(EventKey::Explicit(this), [&completed] { ++completed; });
    menu->PreInitialize();
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));
    // The id is copied because the scene load below replaces the menu object, after which `menu`
    // must not be used.
    const int firstMenu = menu->GetInstanceID();

    engine().scenes().LoadScene(SceneName(Scenes::LA_01_GarageMenu_01));
    // One frame after the load, as in the fixture's SetUp, before the new instance is fetched.
    game->frames(1);
    MainMenuLogic* second = MainMenuLogic::instance();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetInstanceID(), firstMenu) << "the reloaded scene's own menu logic";
    second->PreInitialize();
    // No frame runs between the call and this check. The miniatures outlived the first scene, so
    // nothing is left to render, and the listener added earlier counts the second completion.
    EXPECT_EQ(completed, 2) << "within the call";
}

TEST_F(MiniatureFixture, OfThreeSkinsWithTheSecondStoredOnlyTheFirstAndThirdAreRenderedAndWrittenAsFiles)
{
    Catalogue({{CarID::car_003, "Car_003"}});
    SkinsOfCar003({"skin_a", "skin_b", "skin_c"});
    // The result is not needed; the call puts the display car into the pool before the batch
    // starts.
    dummies->GetCarStatusByID(CarID::car_003);
    // A thumbnail stored beforehand stands for skin_b, so the batch should hand it out without
    // taking a picture.
    Customization::PresetDatabase::presetDatabase().SetSkinThumbnail("skin_b", std::make_shared<RenderTexture>(64, 32));
    std::vector<std::string> events;
    bool batchDone = false;
    CustomThumbnails::OnCarSkinsThumbnailsReady.Add(EventKey::Explicit(this), [&](CarID) { batchDone = true; });
    thumbnails->TakeCarSkinsMiniatures(CarID::car_003, [&](CarID car, const std::string& skin, std::shared_ptr<Texture> t) {
        EXPECT_EQ(car, CarID::car_003);
        EXPECT_NE(t, nullptr);
        events.push_back(skin);
    });
    ASSERT_TRUE(RunUntil([&] { return batchDone; }));
    // The stored skin keeps its place between the two rendered ones, though it needs no render.
    EXPECT_EQ(events, (std::vector<std::string>{"skin_a", "skin_b", "skin_c"}));
    EXPECT_EQ(CountBreadcrumbs("CustomThumbnails TakeSkinMiniature skin_a"), 1u);
    EXPECT_EQ(CountBreadcrumbs("CustomThumbnails TakeSkinMiniature skin_b"), 0u);
    EXPECT_EQ(CountBreadcrumbs("CustomThumbnails TakeSkinMiniature skin_c"), 1u);

    ResetRunWideState();   // the next run reads the files back
    // skin_b is left out: it was never rendered, so no file is expected for it.
    for (const char* skin : {"skin_a", "skin_c"}) {
        const std::string path = GameHost::files()->persistentDataFolder() + "/SkinsThumbs/" + skin + ".png";
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::exists(path));
        const std::shared_ptr<RenderTexture> read = Customization::PresetDatabase::presetDatabase().GetSkinThumbnail(skin);
        ASSERT_NE(read, nullptr);
        // Halves are rounded down: 615 / 2 gives 307 and 307 / 2 gives 153.
        EXPECT_EQ(read->width(), 307) << "written at 615 x 307, read back at half";
        EXPECT_EQ(read->height(), 153);
    }
}

TEST_F(MiniatureFixture, ACarWithoutSkinsEndsItsBatchAtOnce)
{
    Catalogue({{CarID::car_003, "Car_003"}});
    SkinsOfCar003({});
    bool batchDone = false;
    // Added before the batch starts, because with no skins the event is raised inside the call and
    // a later listener would miss it.
    CustomThumbnails::OnCarSkinsThumbnailsReady.Add(EventKey::Explicit(this), [&](CarID) { batchDone = true; });
    thumbnails->TakeCarSkinsMiniatures(CarID::car_003, [](CarID, const std::string&, std::shared_ptr<Texture>) {});
    EXPECT_TRUE(batchDone);
}

TEST_F(MiniatureFixture, ASinglePhotoLeavesThePooledCarAsItWas)
{
    Catalogue({{CarID::car_003, "Car_003"}});
    CarStatus* car = dummies->GetCarStatusByID(CarID::car_003);
    ASSERT_NE(car, nullptr);
    const Vector3 parked = car->transform().position();
    // Noted before the photo, so the body is compared with its own earlier state and not with an
    // assumed one.
    const bool kinematic = car->carRigidbody->isKinematic();
    std::shared_ptr<RenderTexture> photo;
    // Kept apart from `photo`, since an answer may carry a null picture and waiting on the pointer
    // alone would not tell that from no answer.
    bool answered = false;
    thumbnails->TakeOnePhoto(CarID::car_003, "", [&](std::shared_ptr<RenderTexture> p) {
        answered = true;
        photo = std::move(p);
    }, 512, 256);
    ASSERT_TRUE(RunUntil([&] { return answered; }, 10));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 512);
    EXPECT_EQ(photo->height(), 256);
    EXPECT_EQ(car->transform().position(), parked);
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_EQ(car->carRigidbody->isKinematic(), kinematic);
    // The pooled car is inactive again by now, so the search has to include inactive objects or it
    // would find no renderers to check. Any renderer still on the photo layer was not put back.
    for (Renderer* renderer : car->gameObject().GetComponentsInChildren<Renderer>(true)) {
        EXPECT_NE(renderer->gameObject().layer(), CustomThumbnails::kPhotoLayer) << renderer->gameObject().name();
    }

    // Without the common template, car_009 has nothing to be made from.
    dummies->displayCarTemplate.clear();
    // `photo` still holds the first picture, so finding it null proves that the callback ran, and
    // ran within the call, as no frame follows.
    thumbnails->TakeOnePhoto(CarID::car_009, "", [&](std::shared_ptr<RenderTexture> p) { photo = std::move(p); }, 512, 256);
    EXPECT_EQ(photo, nullptr) << "no display car of that id";
}

TEST_F(MiniatureFixture, TheSelectedCarsOwnPaintMiniatureIsTakenOnceAndThenHandedOutStored)
{
    Catalogue({{CarID::car_001, "Car_001"}});
    menu->Initialize();
    // The thumbnail call below takes no car id and works on the selected car, so one has to be
    // selected first.
    menu->SetSelectedCar(CarID::car_001, true);
    std::vector<std::shared_ptr<RenderTexture>> answers;
    const auto keep = [&](std::shared_ptr<RenderTexture> t) { answers.push_back(std::move(t)); };
    thumbnails->GetCurrentCarCustomSkinThumb(false, keep);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 10));
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->width(), 615);
    EXPECT_EQ(answers[0]->height(), 307);
    EXPECT_EQ(CountBreadcrumbs("CustomThumbnails GetCurrentCarCustomSkinThumb car_001_CUSTOM_SKIN"), 1u);
    // No frames follow this request, so the second answer has to arrive inside the call.
    thumbnails->GetCurrentCarCustomSkinThumb(false, keep);
    ASSERT_EQ(answers.size(), 2u) << "the stored one, at once";
    // The same texture object is shared, not a new render of equal size; the breadcrumb count
    // staying at 1 confirms it.
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_EQ(CountBreadcrumbs("CustomThumbnails GetCurrentCarCustomSkinThumb car_001_CUSTOM_SKIN"), 1u);
}
