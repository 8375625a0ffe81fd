/*
 * Shows one variant by switching the parts named in VariantList on and off; the first entry of the
 * wanted type is used. currentVariant points into that list, so the list must not change while the
 * pointer is in use.
 */
#include "world/props/PropVariant.h"

#include "platform/engine.h"
#include "platform/game_object.h"

void Prop_Variant::ShowVariant() const
{
    for (const Ref<GameObject>& part : enabledParts) {
        if (part) part->SetActive(true);
    }
}

void Prop_Variant::HideVariant() const
{
    for (const Ref<GameObject>& part : enabledParts) {
        if (part) part->SetActive(false);
    }
}

void PropVariantBehaviour::SetVariant(PropVariant variant)
{
    currentVariant = nullptr;
    for (const Prop_Variant& entry : VariantList) {
        if (entry.VarianType == variant) {
            currentVariant = &entry;
            break;
        }
    }
    // Everything is hidden before the choice is shown, so a part shared by two variants ends up
    // visible.
    for (const Prop_Variant& entry : VariantList) entry.HideVariant();
    if (currentVariant && currentVariant->VarianType != PropVariant::none) currentVariant->ShowVariant();
}

void PropVariantBehaviour::SetRandomVariant()
{
    const int count = static_cast<int>(VariantList.size());
    // A list of 3 entries draws from 1 to 3, that is A to C, so the draw suits lists whose types
    // run on from A without gaps.
    SetVariant(static_cast<PropVariant>(engine().random().Range(1, count + 1)));
}

void PropVariantBehaviour::ShowAllMeshes()
{
    for (const Prop_Variant& entry : VariantList) entry.ShowVariant();
}
