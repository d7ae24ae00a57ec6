#pragma once
// The outcomes of the player database. They carry nothing: listeners read userVO of DataCenterProxy.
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

    explicit DataCenterProxyEvent(const std::string& type) : rt::Event(type) {}
};
