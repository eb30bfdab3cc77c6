#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Types.h"

class TApplication;

// Owns the components made with it as owner and destroys them with itself, last made first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    // The application this component belongs to through its owners; null for one made
    // without an application.
    TApplication* Application() const { return application_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Creates a component owned by this one.
    template <typename T, typename... Args>
    T* Create(Args&&... args)
    {
        auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = component.get();
        owned_.push_back(std::move(component));
        return raw;
    }

protected:
    // For the application itself, which is the root of every owner chain.
    void SetApplication(TApplication* application) { application_ = application; }
    // Destroys the owned components now, last made first.
    void DestroyComponents();

private:
    TComponent* owner_;
    TApplication* application_;
    std::string name_;
    int tag_ = 0;
    std::vector<std::unique_ptr<TComponent>> owned_;
};
