#pragma once
// Every scene object and component is an Object with a slot in one registry. Others hold a Handle, which
// checks the slot's generation and reads as none once the object has been destroyed.

#include <compare>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

namespace Detail {
struct Lifecycle;  // the runtime's bookkeeping of activation, hooks and destruction
}

struct ObjectId {
    std::uint32_t slot = 0;  // 0 is never used: a default id is none
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr auto operator<=>(const ObjectId&) const = default;  // for lookup tables
    constexpr explicit operator bool() const { return slot != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Destruction is deferred to the end of the frame: until then the object is still found and its handles
    // still read it; IsDestroying() tells that it is on its way out.
    bool IsDestroying() const { return destroying_; }

    // The live object in a slot, or none.
    static Object* Find(ObjectId id);

protected:
    friend class Runtime;
    friend class Scene;
    friend class GameObject;
    friend struct Detail::Lifecycle;
    bool destroying_ = false;

private:
    ObjectId id_;
    std::string name_;
};

// T may be incomplete where a handle is only stored or copied (a member naming a component of another
// library); reading through it needs the full type.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? object->Id() : ObjectId{}) {}
    Handle(T& object) : id_(object.Id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    // A handle made from an id trusts that the id names a T (it was taken from a Handle<T>).
    static Handle FromId(ObjectId id) {
        Handle h;
        h.id_ = id;
        return h;
    }

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T> || std::is_same_v<Object, T>, "Handles point at Objects");
        return static_cast<T*>(Object::Find(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return Get() == o; }

private:
    ObjectId id_;
};

// A handle to an object that is also an interface (a component that implements ICarControl, say).
template <class Interface>
class InterfaceHandle {
public:
    InterfaceHandle() = default;
    InterfaceHandle(std::nullptr_t) {}
    template <class T>
    InterfaceHandle(T* object) : id_(object ? object->Id() : ObjectId{}) {}

    Interface* Get() const { return dynamic_cast<Interface*>(Object::Find(id_)); }
    Interface* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    Object* GetObject() const { return Object::Find(id_); }
    bool operator==(const InterfaceHandle& o) const { return id_ == o.id_; }

private:
    ObjectId id_;
};

}  // namespace Engine
