#include "platform/controls/TComponent.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent()
{
    DestroyComponents();
}

void TComponent::DestroyComponents()
{
    while (!owned_.empty())
        owned_.pop_back();
}
