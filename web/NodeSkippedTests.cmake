# Tests of the engine's and the game's suites that cannot run on wasm under node, and why. The web build
# runs every other test of the two suites in one node process each (tests/CMakeLists.txt filters these out).
set(SKANDOR_NODE_SKIPPED_TESTS
  # Log lines go to the JavaScript console, where GoogleTest cannot capture standard error.
  LogTest.*
  AudioEngineTest.AMissingFileLogsOnceAndPlaysNothing
  ParticleSystemTest.ABrokenDescriptionGivesNullWithOneLogLine
  ParticleSystemTest.AMissingTextureRunsWithoutDrawing
  ParticleSystemTest.ATextureOutsideTheResourceFoldersIsNotOpened
  SpriteFrameCacheTest.AnUnknownFrameIsNullWithOneLogLine
  SpriteFrameCacheTest.AMalformedAtlasLogsOneLineAndAddsNothing
  SpriteFrameCacheTest.AMissingAtlasOrTextureAddsNothing
  TextureTest.TheCacheSharesOneTexturePerFile
  ImageFileTest.ADamagedFileIsRefusedWithAReason
  SettingsStoreTest.EntriesThisBuildCannotReadAreWrittenBackUnchanged
  SettingsStoreTest.ABrokenFileIsMovedAsideAndTheStoreStartsFromDefaults
  SettingsStoreTest.ASaveThatWouldLoseSomethingReadKeepsACopyOfTheFileFirst
  SettingsStoreTest.KeysAndTypesFromTheFileAreQuotedEscaped
  SettingsStoreTest.AFileFarLargerThanTheGamesIsMovedAsideUnread
  GameApplicationTest.MissingResourcesAreLoggedInPreloadOrderAndTheTitleStillShows
  GameViewHelperTest.NativeScaleIsPointsPerDevicePixelAndLogsItsInputsOnce
  # No processes to start or kill (fork, kill).
  SettingsStoreTest.AWriterKilledHalfWayLeavesTheOldFileReadable
  SettingsStoreTest.TwoGamesSavingAtOnceNeverLeaveATornFile
  SettingsStoreTest.KillingTwoGamesMidSaveLeavesAReadableFile
  PrivateUserDefaultTest.RecordsSurviveARelaunchThroughTheSettingsFile
  # No file-size limits, pipes or permission bits in the web's file layer.
  SettingsStoreTest.AFailedWriteSaysSoAndKeepsTheChanges
  SettingsStoreTest.WhatIsNoRegularFileIsLeftAsItIs
  SettingsStoreTest.AFileThePlayerMayNotReadStaysWhereItIs
  FileUtilsTest.OnlyRegularFilesAreFoundByAnyName
  # SDL's web video needs a browser page (the browser tests cover the window there).
  SdlWindowTest.*
  # wasm32's allocator aligns blocks to 8 bytes, not the 16 this test asks of every block.
  SmallObjectPool.BlocksOfEverySizeAreWholeAndApart
  # No audio output under node (the page has one: the browser tests hear it start).
  AudioEngineTest.WithoutAnAudioOutputTheGamePlaysOnSilently
  AudioEngineTest.OnTheDesktopSoundGoesThroughTheMixer
  MixerAudioDeviceTest.*
  # The local time zone is the JavaScript engine's; TZ is not read.
  CommonFunctionReleaseDateTest.MidnightOfTheReleaseDayInTheLocalZone
)
list(JOIN SKANDOR_NODE_SKIPPED_TESTS ":" SKANDOR_NODE_TEST_FILTER)
set(SKANDOR_NODE_TEST_FILTER "-${SKANDOR_NODE_TEST_FILTER}")
