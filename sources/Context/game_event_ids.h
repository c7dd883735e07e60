// The game's event ids, in the engine list's form: each row names an id and
// the type its parameter carries. Constants only, usable from any thread.
#pragma once

#include "TolmarEngine/native/core/event.h"

class Pack;
namespace gameAPI {
struct ResourceInfo;

// Which seller a store payment belongs to: its kind (14 none of the
// sellers) and an index within the kind (a shop type, a subscription type).
struct PurchaseInfo {
    int kind = 14;
    int index = 0;

    bool operator==(const PurchaseInfo&) const = default;
};
} // namespace gameAPI
namespace quests::api {
class Quest;
}
namespace war_base::api {
class Building;
}
class Page;

// What event 224 points at while it is delivered.
struct PageStateEvent {
    Page* page;
    int32_t state; // 0 created, 1 released, 2 a popup failed to open
};

// X(id, name, payload), as in the engine's list.
#define VANTOR_GAME_EVENTS(X)                                                                                \
    X(129, GameShuttingDown, void)                  /* the game root begins its stop */                      \
    X(159, PlayerNameChanged, void)                 /* the player's display name changed */                  \
    X(160, PlayerAvatarChanged, void)               /* the player's avatar number changed */                 \
    X(161, PlayerLevelUp, unsigned)                 /* the player's level rose; the new level */             \
    X(162, VipLevelUp, unsigned)                    /* the player's VIP level rose; the level */             \
    X(167, ResourceChanged, int)                    /* the resource type whose amount the profile changed */ \
    X(168, WarBaseBuildStarted, void)               /* the first construction of the base began */           \
    X(169, WarBasePowerChanged, unsigned)           /* the base's new power total */                         \
    X(170, BuildingAdded, war_base::api::Building*) /* a building joined the base */                         \
    X(171, BuildingLevelRose, war_base::api::Building*)        /* a building's level rose */                 \
    X(172, BuildingUpgradePresented, war_base::api::Building*) /* an upgrade ended away was shown */         \
    X(174, ResourcesSpent, const int*) /* the spend record; its first field is the resource type */          \
    X(175, ResourceAdded, const gameAPI::ResourceInfo*) /* what a limited add really added */                \
    X(176, UnitsChanged, void)                          /* unit values changed since the last pass */        \
    X(179, UnitsRisen, unsigned)                        /* units rose a tier; the uid, 0 after a list */     \
    X(182, UnitSummonFactionChanged, void)              /* the unit summon faction changed */                \
    X(183, FreeSummonsReset, void)                      /* a summon kind's free summons were reset */        \
    X(185, UnitMedalsChanged, unsigned)                 /* a unit's medals changed; its uid */               \
    X(186, UnitSlotsBought, void)                       /* unit slots were bought */                         \
    X(187, SoftShopsReloaded, int)                      /* soft shops were reloaded; the type, 5 for all */  \
    X(188, ShopAcceleratorChanged, void)                /* the shop accelerator changed */                   \
    X(189, BeginnersTournamentChanged, void)            /* the beginners' tournament or its stage changed */ \
    X(190, BeginnersTournamentRatingLoaded, void)       /* the beginners' ranking was reloaded */            \
    X(191, BeginnersBonusPrizeCollected, void)          /* a beginners' bonus prize was collected */         \
    X(192, ContractBought, void)                        /* an investment contract was bought */              \
    X(194, TopStateChanged, int)                        /* a leaderboard's load state changed; its kind */   \
    X(195, CampaignMissionPassed, void)  /* a won battle moved the campaign to its next mission */           \
    X(199, MedalGradeUpgraded, unsigned) /* an upgrade completed a medal's grade step; its uid */            \
    X(200, MedalTierUpgraded, unsigned)  /* an upgrade raised a medal's tier; its uid */                     \
    X(212, ImageLoaderDelivered, void)   /* the image loader has delivered everything pending */             \
    X(213, DownloaderStateChanged, void) /* the content downloader's state changed */                        \
    X(214, NetworkStatusChanged, void)   /* the device's network type changed */                             \
    X(215, DownloadProgress, int)        /* 0..10000; 10000 once the last download succeeded */              \
    X(216, PackAdded, Pack*)             /* the pack the packs manager has just added */                     \
    X(217, SummonChoiceConfirmed, void)  /* a summon from an info popup was confirmed; 218 follows */        \
    X(218, SummonFromInfoPopup, void)    /* a unit or commander summon was made from its info popup */       \
    X(221, PurchaseSucceeded, const gameAPI::PurchaseInfo*) /* the seller's record of a bought item */       \
    X(224, PageState,                                                                                        \
      const PageStateEvent*)             /* a page was created (0), is released (1), a popup failed (2) */   \
    X(225, BuilderBought, void)          /* the player bought a builder */                                   \
    X(231, SingleArenaSeasonEnded, void) /* the single arena's season ended */                               \
    X(232, RatingArenaSeasonEnded, void) /* the rating arena's season ended */                               \
    X(233, RatingArenaFreeRefreshAvailable, void) /* the free enemy refresh is due */                        \
    X(240, ChampionsPointsOfArenaPlace, unsigned) /* champions tournament points of a single arena place */  \
    X(241, ParameterResearchRaised, const void*)  /* the research record that rose */                        \
    X(242, ScientistOpened, int)                  /* a scientist was opened; its name */                     \
    X(244, EquipSummoned, void)                   /* equipment was summoned */                               \
    X(245, MedalsSummoned, void)                  /* medals were summoned */                                 \
    X(248, RandomEmblemSetsOpened, void)          /* random faction emblem sets were opened */               \
    X(249, EmblemSetsApplied, void)               /* faction emblem sets of a chosen faction were applied */ \
    X(250, EquipModified, unsigned)               /* a piece was modified with an emblem; its uid */         \
    X(252, CommanderRisen, unsigned)              /* a commander rose a tier; its uid */                     \
    X(253, CommanderReset, unsigned)              /* a commander went back to level 1; its uid */            \
    X(254, CommanderLevelUp, unsigned)            /* a commander's level rose; its uid */                    \
    X(255, CommanderSlotsBought, void)            /* commander slots were bought */                          \
    X(256, NotificationsChecked, void)            /* a pass of the notifications logic ended */              \
    X(258, SummonSpecialOfferEnded, int) /* the feature type of a summon kind whose special offer ended */   \
    X(259, ShopPurchaseGranted, void)    /* a shop purchase granted its reward */                            \
    X(264, QuestProgressChanged, const quests::api::Quest*) /* a quest's progress changed */                 \
    X(268, BattleUnitsSwapped, void)                        /* two battle slots exchanged their units */     \
    X(273, EquipGradeUpgraded, unsigned)                    /* an upgrade completed an item's grade step */  \
    X(274, EquipTierUpgraded, unsigned)                     /* an upgrade raised an item's tier */           \
    X(275, GameplayTypeSet, int)                            /* the gameplay type a profile load set */       \
    X(278, OwnerContextLoaded, void)                        /* after every feature's onLoaded */             \
    X(295, PurchaseStarted, void)                           /* a seller started a purchase */                \
    X(296, PurchaseEnded, void)                             /* a seller's purchase ended, bought or not */   \
    X(298, BuildersChanged, void)                           /* the builders or their jobs changed */         \
    X(300, ShopOfferPictureLoaded, void)                    /* a shop offer's picture arrived */             \
    X(308, PlayerSaveAccountChanging, void)  /* the save is about to follow an authenticated account */      \
    X(309, AllianceMembersChanged, void)     /* the own alliance's members or ranks changed */               \
    X(310, AllianceSettingsChanged, void)    /* the own alliance's settings changed */                       \
    X(311, AllianceLeft, void)               /* the player left the alliance */                              \
    X(312, AllPacksDownloadQueued, void)     /* the background download of every pack was looked at */       \
    X(313, BuildingResourcesCollected, void) /* a generating building's resources were collected */          \
    X(314, AllResourcesCollected, void)      /* all resources of the base were collected */                  \
    X(316, RatingArenaReloaded, void)        /* a partial update reloaded the rating arena */                \
    X(317, VideoAdsDataLoaded, void)         /* the video-ads feature took new video data */                 \
    X(318, VipLevelRewardCollected, unsigned) /* a VIP level's reward was collected; the level */            \
    X(184, UnitEquipmentChanged, unsigned)   /* a unit's equipment changed; its uid */                       \
    X(178, UnitLevelUp, unsigned)            /* a unit's level rose; its uid */                              \
    X(180, UnitReset, unsigned)              /* a unit went back to level 1; its uid */                      \
    X(181, UnitsFired, unsigned)             /* units were fired; the uid, 0 after a list */                 \
    X(203, SafeBoxChanged, int)              /* a VIP safe's purchase ended or its sale ended; its type */   \
    X(260, HQLevelRewardApplying, void)      /* the war base is about to apply an HQ-level reward */         \
    X(261, HQLevelRewardApplied, void)       /* the war base applied an HQ-level reward */                   \
    X(297, SubscriptionActivated, void)      /* a store subscription became active */                        \
    X(257, VideoAdReadinessChanged, void)    /* an ad placement became ready or stopped being ready */       \
    X(196, CampaignStageFinished, void)      /* a won battle finished the campaign's stage */                \
    X(177, SecondCampaignBattleWon, void)    /* a second campaign battle was won */                          \
    X(198, ActivityEventStateChanged, void)  /* an activity event started, ended or closed its collection */ \
    X(222, SpiesLoaded, void)                /* a wave of spies arrived */                                   \
    X(223, SpiesChanged, void)               /* a spy's time ran out, or the spies are being reloaded */     \
    X(226, FactionPeriodEnded, void)         /* the faction campaign's daily period ended */                 \
    X(227, AutoVictoryShown, void)           /* a faction auto-victory finished its show */                  \
    X(228, ReinforcementsRented, void)       /* a faction's reinforcements were rented */                    \
    X(229, ReinforcementRentEnded, int)      /* a reinforcement's rent ended; its unit name */               \
    X(285, BattlePageStarted, void)          /* a battle page started its battle */                          \
    X(279, TutorialLocalStepChanged, void)   /* the tutorial's local step changed */                         \
    X(280, TutorialUpgradeTapsLeft, int)     /* the upgrade lesson asks for so many more upgrade taps */      \
    X(284, TutorialAttackRequested, void)    /* a lesson's campaign page asked for its battle */             \
    X(286, TutorialVictoryContinued, void)   /* the player went on from a lesson's victory */                \
    X(287, TutorialUnitCardTapped, void)     /* a unit card of the tutorial's battle page was tapped */      \
    X(288, TutorialRewardShown, void)        /* a lesson's reward popup showed */                            \
    X(290, TutorialDefeatShown, void)        /* a lesson's defeat debriefing showed */                       \
    X(291, TutorialVictoryShown, void)       /* a lesson's victory show ended */

namespace game_event {

enum class Id : unsigned short {
#define VANTOR_GAME_EVENT_ENUMERATOR(id, name, payload) name = id,
    VANTOR_GAME_EVENTS(VANTOR_GAME_EVENT_ENUMERATOR)
#undef VANTOR_GAME_EVENT_ENUMERATOR
};

namespace detail {
#define VANTOR_GAME_EVENT_NUMBER(id, name, payload) id,
inline constexpr unsigned short kGameIds[] = {VANTOR_GAME_EVENTS(VANTOR_GAME_EVENT_NUMBER)};
#undef VANTOR_GAME_EVENT_NUMBER
} // namespace detail

static_assert(event::areUniqueIdsIn(detail::kGameIds, event::kFirstGameEvent, event::kMaxEvents),
              "game event ids must be unique and at or above the engine's");

} // namespace game_event

namespace event {
template <> inline constexpr bool isIdList<game_event::Id> = true;

#define VANTOR_GAME_EVENT_PAYLOAD(id, name, payload)                                                         \
    template <> struct Payload<game_event::Id::name> {                                                       \
        static_assert(Carriable<payload>, "event " #id " carries what does not fit its parameter");          \
        using Type = payload;                                                                                \
    };
VANTOR_GAME_EVENTS(VANTOR_GAME_EVENT_PAYLOAD)
#undef VANTOR_GAME_EVENT_PAYLOAD
} // namespace event
