// Visual variants of a prop or far model: each variant names the parts it shows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

enum class PropVariant : std::int32_t {
    none = 0, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};

struct Prop_Variant {
    PropVariant VarianType = PropVariant::none;
    std::vector<Ref<GameObject>> enabledParts;

    void ShowVariant() const;
    void HideVariant() const;
};

class PropVariantBehaviour : public Component {
public:
    std::vector<Prop_Variant> VariantList;
    const Prop_Variant* currentVariant = nullptr;

    // A variant missing from the list leaves every part hidden.
    void SetVariant(PropVariant variant);
    void SetRandomVariant();
    void ShowAllMeshes();
    PropVariant GetCurrentVariant() const { return currentVariant ? currentVariant->VarianType : PropVariant::none; }
};
