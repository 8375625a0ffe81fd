/*
 * Destroys the whole game object, not just this component, on Awake.
 */
#include "ui/widgets/SafeAreaOutsideCanvas.h"

#include "platform/engine.h"

void SafeAreaOutsideCanvas::Awake()
{
    engine().Destroy(gameObject());
}
