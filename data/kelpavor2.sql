-- The player database template, shipped as data/kelpavor2.db in the application folder.
-- The game never writes this file: it plays on a copy in the user's documents folder.
PRAGMA page_size = 1024;
PRAGMA auto_vacuum = 0;

-- Every column is a field of the player record of the same name: the load copies them all.
CREATE TABLE userData (
    itemID           INTEGER PRIMARY KEY,
    name             TEXT,
    sex              INTEGER NOT NULL DEFAULT -1,
    playTimes        INTEGER NOT NULL DEFAULT 0,
    coin             INTEGER NOT NULL DEFAULT 0,
    money            INTEGER NOT NULL DEFAULT 0,
    openSea          INTEGER NOT NULL DEFAULT 0,
    hasComment       INTEGER NOT NULL DEFAULT 0,
    getGift          INTEGER NOT NULL DEFAULT 0,
    getGiftBagNum    INTEGER NOT NULL DEFAULT 0,
    topLevelCardNum  INTEGER NOT NULL DEFAULT 0,
    getSkillCardGift INTEGER NOT NULL DEFAULT 0,
    createTime       TEXT,
    loginTime        TEXT,
    offlineTime      TEXT
);

CREATE TABLE userPet (
    petID        INTEGER PRIMARY KEY,
    createTime   TEXT,
    makeCoinTime TEXT,
    level        INTEGER NOT NULL DEFAULT 1,
    -- 1 (gold) is what the in-memory pet takes after an insert, so file and memory agree.
    makeType     INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE userSkill (
    skillDisplayID INTEGER PRIMARY KEY,
    skillLevel     INTEGER NOT NULL DEFAULT 0,
    num            INTEGER NOT NULL DEFAULT 0,
    showID         INTEGER NOT NULL
);

CREATE TABLE userPass (
    passID     INTEGER PRIMARY KEY,
    lifeLevel  INTEGER NOT NULL DEFAULT 1,
    speedLevel INTEGER NOT NULL DEFAULT 1,
    bestTime   INTEGER NOT NULL DEFAULT -1
);

-- The seed player: its name becomes a unique id at the first load; sex -1 asks for the role.
INSERT INTO userData (itemID, name, sex, playTimes, coin, money, openSea, hasComment, getGift, getGiftBagNum,
                      topLevelCardNum, getSkillCardGift, createTime, loginTime, offlineTime)
VALUES (1, 'vesmor', -1, 0, 100, 100, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL);

-- One row per player magic, none learnt; the cards held are the gift shown when a magic is learnt.
-- Freeze (301) comes last: no level teaches it, and the magic page shows the first nine.
INSERT INTO userSkill (skillDisplayID, skillLevel, num, showID) VALUES
    (101, 0, 3, 1),
    (102, 0, 3, 2),
    (103, 0, 3, 3),
    (104, 0, 3, 4),
    (105, 0, 3, 5),
    (106, 0, 3, 6),
    (201, 0, 3, 7),
    (202, 0, 3, 8),
    (203, 0, 3, 9),
    (301, 0, 3, 10);
