// library/base/modules/root_module.h
#pragma once

#include <QObject>

#include <memory>
#include <utility>

class TDmORXWDBase;

// Frees a data module the way every library data module must go: its before-destruction step first, while
// every derived part is still alive, then its destructors.
struct TDmORXWDBaseDeleter {
    void operator()(TDmORXWDBase* module) const noexcept;
};

// A data module held by the code that created it.
template <class T>
using TORXModul = std::unique_ptr<T, TDmORXWDBaseDeleter>;

// The root of every data module of the library (the system data module, element modules, list modules and the
// service modules). It fixes one order of life for all of them:
//
//   construction  - all constructors run, most-derived last;
//   AfterConstruction - runs once, after the last constructor finished, so it may call the virtual hooks of
//                   the most-derived class (an element module opens its new record here, a list module opens
//                   empty);
//   BeforeDestruction - runs once, before the first destructor starts, so it still reaches every derived part
//                   (an element module closes its companions and its record query here);
//   destructors.
//
// C++ cannot call a virtual function of the most-derived class from a base constructor or destructor, so the
// two steps are run by whoever creates and frees the module:
//
//     auto bank = TDmORXWDBase::Create<TDmORXBank>(nullptr, &context);   // unowned: freed with `bank`
//     auto* list = TDmORXWDBase::CreateOwned<TDmORXListaBankow>(window, &context, false);  // window frees it
//
// A module with an owner (any QObject) is freed with its owner: it runs its before-destruction step when the
// owner starts to go (QObject::destroyed, before the owner deletes its children). An owned module may also be
// freed earlier with Free. A module freed by a plain `delete` skips its before-destruction step; don't.
//
// When AfterConstruction throws, the module is freed again (before-destruction step, destructors) and the
// exception goes on to the creator, who never sees the module.
//
// Modules live in the user-interface thread; they are not thread-safe.
class TDmORXWDBase : public QObject {
public:
    explicit TDmORXWDBase(QObject* owner);
    ~TDmORXWDBase() override;
    TDmORXWDBase(const TDmORXWDBase&) = delete;
    TDmORXWDBase& operator=(const TDmORXWDBase&) = delete;

    // Constructs T with the arguments (by convention the owner first, then the context), runs its
    // after-construction step and hands it over with a deleter that runs the before-destruction step. Keep the
    // result when the module has no owner; a module with an owner may be released to it.
    template <class T, class... Args>
    static TORXModul<T> Create(Args&&... args) {
        TORXModul<T> module(new T(std::forward<Args>(args)...));
        module->RunAfterConstruction();  // on failure `module` frees it on the way out
        return module;
    }

    // The same for a module whose owner frees it (the owner must not be none).
    template <class T, class... Args>
    static T* CreateOwned(Args&&... args) {
        return Create<T>(std::forward<Args>(args)...).release();
    }

    // Frees a module now: before-destruction step, then destructors. Nothing for none. Never throws: a
    // failure of the before-destruction step is logged and the module is freed anyway.
    static void Free(TDmORXWDBase* module) noexcept;

    // Whether the after-construction step has finished (false while it runs and once destruction started).
    bool GetUtworzony() const { return state_ == State::Ready; }
    // Whether the before-destruction step has started.
    bool GetWNiszczeniu() const { return state_ == State::Destroying; }

protected:
    // Runs once, after all constructors. Overrides call the inherited step where their own steps require it.
    // The root does nothing.
    virtual void AfterConstruction() {}
    // Runs once, before any destructor. Overrides call the inherited step last. The root does nothing.
    virtual void BeforeDestruction() {}

private:
    enum class State { Constructed, Constructing, Ready, Destroying };

    void RunAfterConstruction();
    void RunBeforeDestruction() noexcept;

    State state_ = State::Constructed;
};
