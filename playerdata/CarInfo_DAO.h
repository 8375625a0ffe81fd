// One car's saved record: ownership, unlock state, the chosen item of every customisation kind, the bought
// items per kind (as JSON texts, rebuilt into inventories after the record is read or created) and the metres
// driven with the car.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"
#include "playerdata/DAO.h"
#include "playerdata/PersonalizationInventory.h"
#include "playerdata/SerializableColor.h"

// State is changed through the setters, which look after the dirty flag; the fields are public, so
// a direct write to one leaves the flag as it was. The seven inventories are working copies of the
// JSON texts beside them, and only the texts are saved.
class CarInfo_DAO : public DAO {
public:
    static constexpr std::string_view kRecordType = "CarInfo_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;

    // Why a car became ready to claim.
    enum class UnlockReason : std::int32_t {
        // The numbers are explicit and skip 3. A new reason needs a free number here and a row in
        // the name table at the end of the file.
        conditions_completed = 0,
        bundle = 1,
        currency = 2,
        starter_pack = 4,
        daily_reward = 5,
        mission = 6,
        tutorial = 7,
        store_tle = 8,
        notification_reward = 9,
    };

    CarInfo_DAO() = default;
    explicit CarInfo_DAO(CarID id) : carID(id) {}

    // Belongs to a single record, unlike the static events below, which serve all cars and pass
    // the car id to tell them apart.
    Event<int> BlueprintCounterChanged;
    // Arguments are the car, the reason and the new state. It is raised only when the state really
    // changes, and before the record's own unlockReason is updated, so listeners should use the
    // reason passed to them.
    static inline Event<CarID, UnlockReason, bool> CarReadyToUnlockChanged;
    // Raised whenever the ready state is set to false, even if the car was not ready before.
    static inline Event<CarID> CarClaimed;
    static inline Event<CarID> CarOwned;
    // Raised by the body colour setter on each call, and by the body paint, wheel and wheel paint
    // setters; the other customisation setters do not raise it.
    static inline Event<CarID> CarCustomized;
    static void ResetForNewRun()
    {
        // Static events outlive the records, so listeners from the previous run would stay
        // attached without this.
        CarReadyToUnlockChanged.Clear();
        CarClaimed.Clear();
        CarOwned.Clear();
        CarCustomized.Clear();
    }
    TORVANE_RUN_WIDE_STATE(CarInfo_DAO);

    bool owned() const { return _owned; }
    void SetOwned(bool value);
    bool readyToClaim() const { return _readyToClaim; }
    // Does not raise CarReadyToUnlockChanged and leaves unlockReason alone; use the form with a
    // reason when listeners must hear of the change.
    void SetReadyToClaim(bool value);
    // Setting true also stores the reason and asks for the car's skin bundle to be loaded, even if
    // the car was already ready. Setting false keeps the previous reason.
    void SetReadyToClaim(bool value, UnlockReason reason);
    Color carBodyColor() const { return carBodyColor_serialized.GetColor(); }
    void SetCarBodyColor(const Color& value);
    // The distance is the sum of two stored halves: 1500 metres are kept as 750 and 750.
    float metersDrivenWithThisCar() const { return _metersDrivenWithThisCar_low + _metersDrivenWithThisCar_high; }
    // Marks the record dirty only when the total differs, and asks for no save itself, so frequent
    // distance updates do not each trigger one.
    void SetMetersDrivenWithThisCar(float value);

    // These three ask for a save and announce the customisation whenever the record is dirty afterwards.
    const std::string& fullBodyPaintID() const { return _fullBodyPaintID; }
    void SetFullBodyPaintID(const std::string& value) { SetCustomization(_fullBodyPaintID, value); }
    const std::string& wheelID() const { return _wheelID; }
    void SetWheelID(const std::string& value) { SetCustomization(_wheelID, value); }
    const std::string& wheelPaintID() const { return _wheelPaintID; }
    void SetWheelPaintID(const std::string& value) { SetCustomization(_wheelPaintID, value); }
    const std::string& skinID() const { return _skinID; }
    // From here on the setters use SetChanged alone, without the save request and the event that
    // SetCustomization adds.
    void SetSkinID(const std::string& value) { SetChanged(_skinID, value); }
    const std::string& extraMeshID() const { return _extraMeshID; }
    void SetExtraMeshID(const std::string& value) { SetChanged(_extraMeshID, value); }
    const std::string& caliperId() const { return _caliperId; }
    void SetCaliperId(const std::string& value) { SetChanged(_caliperId, value); }
    const std::string& glassWindowTintID() const { return _glassWindowTintID; }
    void SetGlassWindowTintID(const std::string& value) { SetChanged(_glassWindowTintID, value); }
    const std::string& tireSmokeID() const { return _tireSmokeID; }
    void SetTireSmokeID(const std::string& value) { SetChanged(_tireSmokeID, value); }
    const std::string& neonID() const { return _neonID; }
    void SetNeonID(const std::string& value) { SetChanged(_neonID, value); }
    const std::vector<std::string>& purchasedSkins() const { return _purchasedSkins; }
    // Replaces the whole list, so adding one skin means passing the existing ones along with it.
    void SetPurchasedSkins(std::vector<std::string> value) { SetChanged(_purchasedSkins, std::move(value)); }

    const std::string& purchasedFullBodyPaints_JSON() const { return _purchasedFullBodyPaints_json; }
    void SetPurchasedFullBodyPaints_JSON(std::string value)
    {
        // Replaces the text only. The live inventory keeps its old content until
        // UpdatePersonalizationInventory runs again, and its next update would overwrite the text
        // set here.
        SetAlways(_purchasedFullBodyPaints_json, std::move(value));
    }
    const std::string& purchasedWheels_JSON() const { return _purchasedWheels_json; }
    void SetPurchasedWheels_JSON(std::string value) { SetAlways(_purchasedWheels_json, std::move(value)); }
    const std::string& purchasedWheelPaints_json() const { return _purchasedWheelPaints_json; }
    void SetPurchasedWheelPaints_json(std::string value) { SetAlways(_purchasedWheelPaints_json, std::move(value)); }
    const std::string& purchasedCalipers_json() const { return _purchasedCalipers_json; }
    void SetPurchasedCalipers_json(std::string value) { SetAlways(_purchasedCalipers_json, std::move(value)); }
    const std::string& purchasedGlassWindowTints_json() const { return _purchasedGlassWindowTints_json; }
    void SetPurchasedGlassWindowTints_json(std::string value)
    {
        SetAlways(_purchasedGlassWindowTints_json, std::move(value));
    }
    const std::string& purchasedTireSmokes_json() const { return _purchasedTireSmokes_json; }
    void SetPurchasedTireSmokes_json(std::string value) { SetAlways(_purchasedTireSmokes_json, std::move(value)); }
    const std::string& purchasedNeons_json() const { return _purchasedNeons_json; }
    void SetPurchasedNeons_json(std::string value) { SetAlways(_purchasedNeons_json, std::move(value)); }

    // Rebuilds the seven inventories from their JSON texts, adds each chosen item as owned and moves bought or
    // chosen body paints whose id was retired to their successor. Run by the car's owner once the record is
    // read or created; the record must stay where it is afterwards (the inventories report to it).
    void UpdatePersonalizationInventory();

    CarID carID = CarID::car_000;
    bool _owned = false;
    bool _readyToClaim = false;
    // Means something only once the car has been made ready to claim; a car that never was also
    // shows conditions_completed.
    UnlockReason unlockReason = UnlockReason::conditions_completed;
    SerializableColor carBodyColor_serialized;
    // Both halves must be written together, as the setter does, because the getter adds them
    // without any check.
    float _metersDrivenWithThisCar_low = 0;
    float _metersDrivenWithThisCar_high = 0;
    std::string _fullBodyPaintID;
    std::string _wheelID;
    std::string _wheelPaintID;
    std::string _skinID;
    std::string _extraMeshID;
    // Skins are kept as a plain list of ids and have no inventory or JSON text.
    std::vector<std::string> _purchasedSkins;
    std::string _purchasedFullBodyPaints_json;
    // Empty until UpdatePersonalizationInventory fills it, as are the other six inventories;
    // dereferencing one earlier is undefined behaviour.
    std::optional<PersonalizationInventory> purchasedFullBodyPaints;
    std::string _purchasedWheels_json;
    std::optional<PersonalizationInventory> purchasedWheels;
    std::string _purchasedWheelPaints_json;
    // Built from _purchasedWheelPaints_json; the two names differ slightly.
    std::optional<PersonalizationInventory> purchasedWheelsPaints;
    std::string _caliperId;
    std::string _purchasedCalipers_json;
    std::optional<PersonalizationInventory> purchasedCalipers;
    std::string _glassWindowTintID;
    std::string _purchasedGlassWindowTints_json;
    std::optional<PersonalizationInventory> purchasedGlassWindowTints;
    std::string _tireSmokeID;
    std::string _purchasedTireSmokes_json;
    std::optional<PersonalizationInventory> purchasedTireSmokes;
    std::string _neonID;
    std::string _purchasedNeons_json;
    std::optional<PersonalizationInventory> purchasedNeons;

    template <class V>
    void Fields(V& v)
    {
        // The base record's fields are visited first, then this class's own in the order of
        // declaration. A new field must be added here as well, or the visitor will not see it.
        DAO::Fields(v);
        v("carID", carID);
        v("_owned", _owned);
        v("_readyToClaim", _readyToClaim);
        v("unlockReason", unlockReason);
        v("carBodyColor_serialized", carBodyColor_serialized);
        v("_metersDrivenWithThisCar_low", _metersDrivenWithThisCar_low);
        v("_metersDrivenWithThisCar_high", _metersDrivenWithThisCar_high);
        v("_fullBodyPaintID", _fullBodyPaintID);
        v("_wheelID", _wheelID);
        v("_wheelPaintID", _wheelPaintID);
        v("_skinID", _skinID);
        v("_extraMeshID", _extraMeshID);
        v("_purchasedSkins", _purchasedSkins);
        v("_purchasedFullBodyPaints_json", _purchasedFullBodyPaints_json);
        // Named to the visitor but not saved, because it can be rebuilt from the JSON text above;
        // storing both would allow them to disagree.
        v.NotSerialized("purchasedFullBodyPaints", purchasedFullBodyPaints);
        v("_purchasedWheels_json", _purchasedWheels_json);
        v.NotSerialized("purchasedWheels", purchasedWheels);
        v("_purchasedWheelPaints_json", _purchasedWheelPaints_json);
        v.NotSerialized("purchasedWheelsPaints", purchasedWheelsPaints);
        v("_caliperId", _caliperId);
        v("_purchasedCalipers_json", _purchasedCalipers_json);
        v.NotSerialized("purchasedCalipers", purchasedCalipers);
        v("_glassWindowTintID", _glassWindowTintID);
        v("_purchasedGlassWindowTints_json", _purchasedGlassWindowTints_json);
        v.NotSerialized("purchasedGlassWindowTints", purchasedGlassWindowTints);
        v("_tireSmokeID", _tireSmokeID);
        v("_purchasedTireSmokes_json", _purchasedTireSmokes_json);
        v.NotSerialized("purchasedTireSmokes", purchasedTireSmokes);
        v("_neonID", _neonID);
        v("_purchasedNeons_json", _purchasedNeons_json);
        v.NotSerialized("purchasedNeons", purchasedNeons);
    }

private:
    // The field must be a member of this same record, since the dirty flag tested and the car id
    // announced are this record's.
    void SetCustomization(std::string& field, const std::string& value);
    // Does nothing when there is no save manager; a dirty mark already set then stays in place.
    void RequestSave() const;
    // Needs the body paint inventory to be filled, as it dereferences it unchecked. Without a
    // conversion map it leaves all ids as they are.
    void ConvertRetiredBodyPaints();
};

template <>
struct EnumNames<CarInfo_DAO::UnlockReason> {
    using R = CarInfo_DAO::UnlockReason;
    // Pairs each reason with its text. The table is written by hand, so the compiler does not
    // report a reason added to the enum but forgotten here.
    static constexpr std::pair<R, std::string_view> kNames[] = {
        {R::conditions_completed, "conditions_completed"}, {R::bundle, "bundle"}, {R::currency, "currency"},
        {R::starter_pack, "starter_pack"}, {R::daily_reward, "daily_reward"}, {R::mission, "mission"},
        {R::tutorial, "tutorial"}, {R::store_tle, "store_tle"}, {R::notification_reward, "notification_reward"},
    };
};
