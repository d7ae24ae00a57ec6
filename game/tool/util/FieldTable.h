#pragma once
// Setting a record's fields by name: one table per record, from field name to a typed member, declared
// once beside the record. Records fill from a database row (DataMappingUtil) and from a workbook row
// (ExcelMapper) through the same table, so both convert values the same way:
//   int  ToInt32 of the value's number     uint  ToUint32 of it      real  the number itself
//   text the value as text (null: absent)  flag  ECMAScript truthiness
// A link names a record the field points to, so that lists can search by a dotted path ("vo.displayID").
//
//   const FieldTable<UserPassVO>& UserPassVO::fields() {
//       static const FieldTable<UserPassVO> table("UserPassVO",
//           {KP_FIELD(UserPassVO, passID), KP_FIELD(UserPassVO, lifeLevel)});
//       return table;
//   }
// Header only: the workbook reader uses it without the rest of the game.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tool/util/FieldValue.h"

// A name the record has no field for, or a value set into a link.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldType { INT, UINT, REAL, TEXT, FLAG, LINK };

template <typename T>
class FieldTable {
public:
    class Field {
    public:
        Field(std::string_view name, int32_t T::*m) : _name(name), _type(FieldType::INT), _member(m) {}
        Field(std::string_view name, uint32_t T::*m) : _name(name), _type(FieldType::UINT), _member(m) {}
        Field(std::string_view name, double T::*m) : _name(name), _type(FieldType::REAL), _member(m) {}
        Field(std::string_view name, Text T::*m) : _name(name), _type(FieldType::TEXT), _member(m) {}
        Field(std::string_view name, bool T::*m) : _name(name), _type(FieldType::FLAG), _member(m) {}
        // A link to a record that has a table of its own; an empty pointer is a missing object.
        template <typename X>
        Field(std::string_view name, std::shared_ptr<X> T::*m) : _name(name), _type(FieldType::LINK) {
            _follow = [m](const T& r, std::string_view rest) -> std::optional<FieldValue> {
                const auto& p = r.*m;
                if (!p) return std::nullopt;
                return X::fields().valueAt(*p, rest);
            };
        }
        template <typename X>
        Field(std::string_view name, std::weak_ptr<X> T::*m) : _name(name), _type(FieldType::LINK) {
            _follow = [m](const T& r, std::string_view rest) -> std::optional<FieldValue> {
                auto p = (r.*m).lock();
                if (!p) return std::nullopt;
                return X::fields().valueAt(*p, rest);
            };
        }

        const std::string& name() const { return _name; }
        FieldType type() const { return _type; }

        // Converts the value to the field's type; false for a link, which takes no value.
        bool set(T& r, const FieldValue& v) const {
            switch (_type) {
            case FieldType::INT: r.*std::get<int32_t T::*>(_member) = v.toInt32(); return true;
            case FieldType::UINT: r.*std::get<uint32_t T::*>(_member) = v.toUint32(); return true;
            case FieldType::REAL: r.*std::get<double T::*>(_member) = v.toNumber(); return true;
            case FieldType::TEXT: r.*std::get<Text T::*>(_member) = v.toText(); return true;
            case FieldType::FLAG: r.*std::get<bool T::*>(_member) = v.toBoolean(); return true;
            case FieldType::LINK: return false;
            }
            return false;
        }
        // The field's value; a link reads as null.
        FieldValue get(const T& r) const {
            switch (_type) {
            case FieldType::INT: return r.*std::get<int32_t T::*>(_member);
            case FieldType::UINT: return r.*std::get<uint32_t T::*>(_member);
            case FieldType::REAL: return r.*std::get<double T::*>(_member);
            case FieldType::TEXT: return FieldValue(r.*std::get<Text T::*>(_member));
            case FieldType::FLAG: return r.*std::get<bool T::*>(_member);
            case FieldType::LINK: return {};
            }
            return {};
        }

    private:
        friend class FieldTable;
        std::string _name;
        FieldType _type;
        std::variant<std::monostate, int32_t T::*, uint32_t T::*, double T::*, Text T::*, bool T::*> _member;
        std::function<std::optional<FieldValue>(const T&, std::string_view)> _follow;
    };

    FieldTable(std::string recordName, std::initializer_list<Field> fields)
        : _recordName(std::move(recordName)), _fields(fields) {
        for (size_t i = 0; i < _fields.size(); ++i)
            if (!_byName.emplace(_fields[i].name(), i).second)
                throw FieldError(_recordName + " names the field " + _fields[i].name() + " twice");
    }

    const std::string& recordName() const { return _recordName; }
    const std::vector<Field>& fields() const { return _fields; }

    const Field* find(std::string_view name) const {
        auto it = _byName.find(name);
        return it == _byName.end() ? nullptr : &_fields[it->second];
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }

    // Raises FieldError when the record has no such field, or the field is a link.
    void set(T& r, std::string_view name, const FieldValue& v) const {
        if (!field(name).set(r, v)) throw FieldError(_recordName + "." + std::string(name) + " is a link, not a value");
    }
    FieldValue get(const T& r, std::string_view name) const { return field(name).get(r); }

    // The value at a dotted path; none when a link on the way is empty. Raises FieldError on a name
    // the record lacks, or a path that ends on a link.
    std::optional<FieldValue> valueAt(const T& r, std::string_view path) const {
        size_t dot = path.find('.');
        const Field& f = field(path.substr(0, dot));
        if (f.type() == FieldType::LINK) {
            if (dot == std::string_view::npos) throw FieldError(_recordName + "." + f.name() + " is a link, not a value");
            return f._follow(r, path.substr(dot + 1));
        }
        if (dot != std::string_view::npos)
            throw FieldError(_recordName + "." + f.name() + " is a value, not a link");
        return f.get(r);
    }

private:
    const Field& field(std::string_view name) const {
        const Field* f = find(name);
        if (!f) throw FieldError(_recordName + " has no field " + std::string(name));
        return *f;
    }

    std::string _recordName;
    std::vector<Field> _fields;
    std::map<std::string, size_t, std::less<>> _byName;
};

// One table entry named after the member, so the name cannot drift from the field.
#define KP_FIELD(Record, member) FieldTable<Record>::Field(#member, &Record::member)
