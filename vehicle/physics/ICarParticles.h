// What the custom vehicle controller needs of the scene's car contact particles (the impact sparks and dust
// component of the car effects): binding to the driven car and the car's contacts. The component that draws
// them implements this.
#pragma once

struct Collision;
class GameObject;

class ICarParticles {
public:
    virtual ~ICarParticles() = default;
    virtual void BindCar(GameObject& car) = 0;
    virtual void CarCollisionEnter(const Collision& collision) = 0;
    virtual void CarCollisionStay(const Collision& collision) = 0;
    virtual void CarCollisionExit(const Collision& collision) = 0;
};
