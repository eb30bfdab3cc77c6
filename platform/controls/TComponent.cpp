#include "platform/controls/TComponent.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent()
{
    while (!owned_.empty())
        owned_.pop_back();
}
