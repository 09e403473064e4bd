// library/parameters/registry/owned_object.h
#pragma once

#include "library/base/modules/root_module.h"

#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

// An object the system data module owns for a subsystem built above this library (a printer module, a list
// module made by a parameter handler, the clipboard...). The module cannot name those classes, so it keeps the
// object with its type erased and frees it the way its maker said; the subsystem gets it back with its own type.
//
//     if (!context.ListaJednostek)
//         context.ListaJednostek.Ustaw(TDmORXWDBase::Create<TDmORXListaJednostek>(nullptr, false, &context));
//     TDmORXListaJednostek& units = *context.ListaJednostek.Pobierz<TDmORXListaJednostek>();
class TORXObiektModulu {
public:
    TORXObiektModulu() = default;
    TORXObiektModulu(const TORXObiektModulu&) = delete;
    TORXObiektModulu& operator=(const TORXObiektModulu&) = delete;
    TORXObiektModulu(TORXObiektModulu&&) noexcept = default;
    TORXObiektModulu& operator=(TORXObiektModulu&& other) noexcept {
        Zwolnij();
        object_ = std::move(other.object_);
        type_ = std::exchange(other.type_, nullptr);
        wczytajUstawienia_ = std::move(other.wczytajUstawienia_);
        return *this;
    }
    ~TORXObiektModulu() { Zwolnij(); }

    // Takes a plain object (freed with delete) or a data module (freed through its before-destruction step).
    template <class T>
    void Ustaw(std::unique_ptr<T> object) {
        Przejmij(object.release(), [](void* p) { delete static_cast<T*>(p); }, typeid(T));
    }
    template <class T>
    void Ustaw(TORXModul<T> module) {
        Przejmij(module.release(), [](void* p) { TDmORXWDBase::Free(static_cast<T*>(p)); }, typeid(T));
    }

    // The object as its maker's class, or none when the module holds nothing or an object of another class.
    template <class T>
    T* Pobierz() const {
        return object_ && *type_ == typeid(T) ? static_cast<T*>(object_.get()) : nullptr;
    }

    explicit operator bool() const { return object_ != nullptr; }
    // Frees the object now (nothing when there is none).
    void Zwolnij() noexcept {
        object_.reset();
        type_ = nullptr;
        wczytajUstawienia_ = nullptr;
    }

    // The object's reading of its own settings, for the services that the parameter reload refreshes; the
    // maker sets it. Nothing when none is set.
    void UstawWczytywanieUstawien(std::function<void()> load) { wczytajUstawienia_ = std::move(load); }
    void WczytajUstawienia() const {
        if (object_ && wczytajUstawienia_) wczytajUstawienia_();
    }

private:
    void Przejmij(void* object, void (*free)(void*), const std::type_info& type) {
        Zwolnij();
        if (object == nullptr) return;
        object_ = std::unique_ptr<void, void (*)(void*)>(object, free);
        type_ = &type;
    }

    std::unique_ptr<void, void (*)(void*)> object_{nullptr, [](void*) {}};
    const std::type_info* type_ = nullptr;
    std::function<void()> wczytajUstawienia_;
};
