/*
 * Passes the application pointer from owner to owned component and destroys owned ones from the
 * back.
 */
#include "platform/controls/TComponent.h"

TComponent::TComponent(TComponent* owner) : owner_(owner), application_(owner ? owner->application_ : nullptr) {}

TComponent::~TComponent()
{
    DestroyComponents();
}

void TComponent::DestroyComponents()
{
    while (!owned_.empty())
        owned_.pop_back();
}
