#pragma once
// The outcomes of the player database. Listeners read userVO of DataCenterProxy; the answers to the
// purchases say which pet or magic they answer.
#include <cstdint>
#include <string>

#include "runtime/core/Event.h"

class DataCenterProxyEvent : public rt::Event {
public:
    static inline const std::string GET_INIT_DATA = "getInitData";
    static inline const std::string INSERT_USER_PASS_DATA_SUCCESS = "insertUserPassDataSuccess";
    static inline const std::string UPDATE_USER_PASS_DATA_SUCCESS = "updateUserPassDataSuccess";
    static inline const std::string INSERT_USER_PASS_DATA_ERROR = "insertUserPassDataError";
    static inline const std::string INSERT_PET_SUCCESS = "insertPetSuccess";
    static inline const std::string UPDATE_ONE_PET_SUCCESS = "updateOnePetSuccess";
    static inline const std::string OPEN_NEW_SKILL_SUCCESS = "openNewSkillSuccess";
    static inline const std::string UP_SKILL_SUCCESS = "upSkillSuccess";
    static inline const std::string OPEN_NEW_SKILL_ERROR = "openNewSkillError";

    explicit DataCenterProxyEvent(const std::string& type, int32_t pet = -1, int32_t skill = -1)
        : rt::Event(type), petID(pet), skillDisplayID(skill) {}

    int32_t petID = -1;           // the pet a harvest's answer is for
    int32_t skillDisplayID = -1;  // the magic a learning's or an upgrade's answer is for
};
